// The web port of the desktop shell: the first port from 8080 to 8480 on which nothing listens.
#pragma once
#include <cstddef>

// Decimal port text the web server listens on; empty until Select_web_port ran.
extern char Web_port_text[8];
// Directory holding the web pages (html/ below it); "webroot" until the HTTP start sets it.
extern char Web_root_dir[261];
// The address the web server listens on: the settings key "WebAddress" of section "Win 74" when
// it is a dotted IPv4 address, else "127.0.0.1" (loopback only).
void Web_listen_address(char* out, size_t size);
// Chooses the port (the first free one is probed at the listening address, or at the host's
// address when the server listens on every interface). The environment variable CONTROLLER_WEB_PORT (1..65535), when set, is taken
// as it is without probing (tests and scripts use it to run on a known free port).
void Select_web_port();
// 0 when nothing listens on the port at the host's address, 1 when something does, negative when
// the host's name or address cannot be obtained.
int Probe_web_port(int port);
// 1 when a TCP connection to the dotted address and port succeeds, else 0.
int Probe_port_connect(int port, const char* address);
