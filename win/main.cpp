// Program entry of the desktop controller.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "readsoftwaretime") == 0) {
    std::printf("%s\n", BUILD_TIME);
    return 0;
  }
  return 0;
}
