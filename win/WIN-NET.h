// The web port of the desktop shell: the first port from 8080 to 8480 on which nothing listens.
#pragma once

// Decimal port text the web server listens on; empty until Select_web_port ran.
extern char Web_port_text[8];
// Chooses the port. The environment variable CONTROLLER_WEB_PORT (1..65535), when set, is taken
// as it is without probing (tests and scripts use it to run on a known free port).
void Select_web_port();
// 0 when nothing listens on the port at the host's address, 1 when something does, negative when
// the host's name or address cannot be obtained.
int Probe_web_port(int port);
// 1 when a TCP connection to the dotted address and port succeeds, else 0.
int Probe_port_connect(int port, const char* address);
