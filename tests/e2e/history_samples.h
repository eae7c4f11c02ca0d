// The samples of a read_history answer by their time, for the tests that read a history back
// after a restart.
#pragma once
#include <cstdlib>
#include <map>
#include <string>

// The cells of the answer that hold something ("-----" is an empty cell), by the time of their
// sample: the first cell shows the instant at the start time's epoch, each next one
// actual_sample_rate seconds later, and each shows the sample taken on the grid at or before it.
inline std::map<long, std::string> History_samples(const std::string& reply) {
  std::map<long, std::string> out;
  const size_t start = reply.find("<starttime>");
  const size_t epoch = reply.find("<epoch>", start);
  const size_t rate = reply.find("actual_sample_rate=\"");
  if (start == std::string::npos || epoch == std::string::npos || rate == std::string::npos) return out;
  const long t0 = std::atol(reply.c_str() + epoch + 7);
  const long step = std::atol(reply.c_str() + rate + 20);
  long k = 0;
  for (size_t at = reply.find("<y>"); at != std::string::npos && at < start; at = reply.find("<y>", at + 3), k++) {
    const std::string cell = reply.substr(at + 3, reply.find("</y>", at) - at - 3);
    const long t = t0 + k * step;
    if (cell.find("-----") == std::string::npos && step > 0) out[t - t % step] = cell;
  }
  return out;
}

// The samples of `before` that `after` lacks or holds with another value, as "time=value" texts.
inline std::string History_samples_missing(const std::map<long, std::string>& before,
                                           const std::map<long, std::string>& after) {
  std::string missing;
  for (const auto& [t, v] : before) {
    const auto it = after.find(t);
    if (it == after.end() || it->second != v) missing += std::to_string(t) + "=" + v + " ";
  }
  return missing;
}
