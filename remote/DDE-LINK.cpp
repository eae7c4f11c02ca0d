// DDE-LINK.cpp -- the conversations with the gateway and front-end programs over the link
// transport (port/PORT-LINK.h): service registration, the two client conversations, task messages
// as pokes both ways, the download percentage, connects and disconnects.
#include <cstdio>
#include <cstring>

#include "port/PORT-LINK.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "remote/FEX-INT.h"
#include "remote/REMOTE-INT.h"

void (*Dde_link_sink)(const uint8_t* data, int size) = nullptr;
int Dde_started = 0;

namespace {
// Poke items and what a poke on them does here.
struct Dde_item_row {
  char name[21];
  int32_t index;
};
constexpr Dde_item_row kItems[9] = {
    {"Win 74 Item", 0}, {"VQC 74 Item", 1}, {"Percentage", 2}, {"Unit", 3},    {"Corvane", 4},
    {"Closing Window", 5}, {"Connect", 6}, {"FEX Item", 7}, {"History", 8},
};
constexpr Dde_item_row kErrorItem = {"", -1};

uint16_t hA82conv = 0;   // conversation with the gateway (0 none)
uint16_t Fex_conv = 0;   // conversation with the front end (0 none)
// The requester address that stands for the front end whose frames come over the link. The user it
// proves belongs to the conversation: it ends when the conversation ends, and a new conversation
// starts without one.
constexpr uint16_t kLinkRequester = 0;
int bInDDEstartup = 1;
int bDoSim2FEX = 0;
int g_instance = 0;
uint8_t Fex_reply_frame[MSG_DATA_SIZE];
// Answers of the relay to conversations this program opened: conversation -> 1 accepted, 0 refused.
uint16_t pending_conv = 0;
int pending_answer = -1;

void Own_service(char* out, size_t size) {
  if (Is_controller_role()) std::snprintf(out, size, "%s", "VQC 74");
  else if (g_instance) std::snprintf(out, size, "%s%d", "Win 74", g_instance);
  else std::snprintf(out, size, "%s", "Win 74");
}

void Gateway_service(char* out, size_t size) {
  if (g_instance) std::snprintf(out, size, "%s%d", "VQA 82", g_instance);
  else std::snprintf(out, size, "%s", "VQA 82");
}

// Opens a conversation and waits (pumping messages, at most 3 s) for the relay's answer.
uint16_t Open_conversation(const char* service, const char* topic) {
  if (!Link_is_open()) return 0;
  Link_frame f;
  f.kind = LINK_CONNECT;
  f.conv = Link_next_conv();
  std::snprintf(f.name1, sizeof f.name1, "%s", service);
  std::snprintf(f.name2, sizeof f.name2, "%s", topic);
  pending_conv = f.conv;
  pending_answer = -1;
  if (Link_send(f) != 0) return 0;
  for (int i = 0; i < 300 && pending_answer < 0 && Link_is_open(); i++) {
    Pump_messages();
    if (pending_answer < 0) Port_sleep_ms(10);
  }
  const int ok = pending_answer == 1;
  pending_conv = 0;
  return ok ? f.conv : 0;
}

int Poke(uint16_t conv, const char* item, const uint8_t* data, int n) {
  if (conv == 0 || n < 0 || n > LINK_MAX_POKE) return -1;
  Link_frame f;
  f.kind = LINK_POKE;
  f.conv = conv;
  std::snprintf(f.name1, sizeof f.name1, "%s", item);
  std::memcpy(f.data, data, size_t(n));
  f.data_len = uint16_t(n);
  return Link_send(f);
}

int Dde_connect_gateway() {
  char service[LINK_NAME_MAX];
  Gateway_service(service, sizeof service);
  hA82conv = Open_conversation(service, "MsgTopic");
  if (!hA82conv) return 0;
  Debug_printf("74 to 82 started HCONV:%d ITER:%d\n", hA82conv, g_instance);
  return 1;
}

// The conversation with the front end has ended (or a new one begins): the user proved over it
// is forgotten.
void Fex_conversation_ends() {
  Fex_conv = 0;
  Fex_end_session(kLinkRequester);
}

int Dde_connect_fex() {
  Fex_conversation_ends();
  Fex_conv = Open_conversation("FEX", "FEX Topic");
  if (Fex_conv) Debug_printf("74 to FEX DDE conversation started HCONV:%d\n", Fex_conv);
  else Debug_printf("74 failed FEX DDE connect\n");
  return Fex_conv ? 1 : 0;
}

void ShutdownA82conv() {
  if (!hA82conv) return;
  const uint8_t zero = 0;
  if (Poke(hA82conv, "Closing Window", &zero, 1) != 0) Debug_printf("DdeClientTransaction ShutdownA82conv ERROR\n");
  Link_frame f;
  f.kind = LINK_DISCONNECT;
  f.conv = hA82conv;
  Link_send(f);
  hA82conv = 0;
}

void Dde_disconnect_fex() {
  if (!Fex_conv) return;
  Link_frame f;
  f.kind = LINK_DISCONNECT;
  f.conv = Fex_conv;
  Link_send(f);
  Fex_conversation_ends();
}

Dde_item_row Dde_item_index(const char* name) {
  for (const Dde_item_row& r : kItems)
    if (!std::strcmp(r.name, name)) return r;
  return kErrorItem;
}

// A connect from a peer: the service must be this program's, the topic "MsgTopic".
int On_connect(const Link_frame& f) {
  char own[LINK_NAME_MAX];
  Own_service(own, sizeof own);
  if (std::strcmp(f.name1, own) != 0) {
    Debug_printf("%s: Invalid VQC74 DDE application\n", f.name1);
    return 0;
  }
  if (std::strcmp(f.name2, "MsgTopic") != 0) {
    Debug_printf("%s: Invalid VQC74 DDE topic\n", f.name2);
    return 0;
  }
  if (bInDDEstartup || !Is_controller_role()) return 1;
  if (bDoSim2FEX) return Fex_conv ? 1 : Dde_connect_fex();
  return hA82conv ? 1 : Dde_connect_gateway();
}

void Unit_notice(const Link_frame& f) {
  static const char* const kPath[4] = {"Local port", "Ethernet port 1", "Ethernet port 2", "Modem"};
  Debug_printf("SIZE: %u  SIZEOF: %d\n", unsigned(f.data_len), 3);
  if (f.data_len < 3) return;
  Debug_printf("New UNIT selected --> ");
  Debug_printf("Connected TO: %d  Talk TO: %d  VIA:%s\n", f.data[0], f.data[1], f.data[2] < 4 ? kPath[f.data[2]] : "");
}

void FEXdataMessage(const Link_frame& f) {
  uint8_t frame[MSG_DATA_SIZE] = {};
  const int len = f.data_len > MSG_DATA_SIZE ? MSG_DATA_SIZE : f.data_len;
  std::memcpy(frame, f.data, size_t(len));
  Debug_printf("74 rcvd FEX Code:%d DLen:%d Data: %02d %02d %02d %02d\n", Get16(frame + 4), Get16(frame + 6), frame[8],
               frame[9], frame[10], frame[11]);
  // A frame that could not be answered is not handled: a change it asks for would be made while
  // its sender hears nothing (or, from a front end that came after the one the conversation was
  // with, under nobody's log-in of its own).
  if (!Fex_conv) {
    Debug_printf("Refused a FEX frame: no conversation with the front end to answer it\n");
    return;
  }
  std::memset(Fex_reply_frame, 0, sizeof Fex_reply_frame);
  std::memcpy(Fex_reply_frame + 4, frame + 4, 2);
  int n = Fex_dispatch ? Fex_dispatch(kLinkRequester, frame, len, Fex_reply_frame) : 0;
  if (n <= 0) return;
  if (n > MSG_DATA_SIZE) n = MSG_DATA_SIZE;
  if (Poke(Fex_conv, "FEX Item", Fex_reply_frame, n) != 0) Debug_printf("DdeClientTransaction FEXdataMessage ERROR\n");
}

void On_frame(const Link_frame& f) {
  switch (f.kind) {
    case LINK_CONNECT: {
      Link_frame a;
      a.kind = LINK_CONNECT_ACK;
      a.conv = f.conv;
      a.ok = uint8_t(On_connect(f));
      Link_send(a);
      break;
    }
    case LINK_CONNECT_ACK:
      if (f.conv == pending_conv) pending_answer = f.ok ? 1 : 0;
      break;
    case LINK_POKE: {
      const Dde_item_row item = Dde_item_index(f.name1);
      switch (item.index) {
        case 3: Unit_notice(f); break;
        case 4: Dde_receive_msg(f.data, f.data_len); break;
        case 7: FEXdataMessage(f); break;
        default: Debug_printf("UnHandled OR Bad INDEX (%d): %s\n", item.index, f.name1); break;
      }
      break;
    }
    case LINK_DISCONNECT:
      if (f.conv == Fex_conv) {
        Debug_printf("FEX Server has disconnected from 74. HCONV:%d\n", f.conv);
        Fex_conversation_ends();
      } else if (f.conv == hA82conv) {
        Debug_printf("VQA82 Server has disconnected from 74. HCONV:%d\n", f.conv);
        hA82conv = 0;
        Shutdown_shell();
      } else {
        Debug_printf("A server has disconnected from 74. HCONV:%d\n", f.conv);
      }
      break;
    default:
      break;
  }
}

// The relay went away: every conversation over it is lost, the gateway's too.
void On_lost() {
  if (Fex_conv) {
    Debug_printf("FEX Server has disconnected from 74. HCONV:%d\n", Fex_conv);
    Fex_conversation_ends();
  }
  if (hA82conv) {
    Debug_printf("VQA82 Server has disconnected from 74. HCONV:%d\n", hA82conv);
    hA82conv = 0;
    Shutdown_shell();
  }
}
}  // namespace

int Is_controller_role() { return unit_type == 74 ? 1 : 0; }

int Dde_init(int instance, int simfex) {
  g_instance = instance;
  bDoSim2FEX = simfex;
  char key[LINK_NAME_MAX] = {}, own[LINK_NAME_MAX];
  Profile_get_string(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, "LinkKey", "", key, sizeof key);
  const int port = Profile_get_int(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, "LinkPort", 7482);
  Own_service(own, sizeof own);
  Link_handlers h;
  h.on_frame = On_frame;
  h.on_lost = On_lost;
  // Without a shared key no peer could be checked: the link stays off, which is no failure.
  if (!key[0]) {
    Debug_printf("No LinkKey in section [Win 74] of VQA82.INI: the link is off\n");
    bInDDEstartup = 0;
    return 0;
  }
  if (const int rc = Link_open(port, key, own, h); rc != 0) {
    if (rc == -1) Debug_printf("No link relay listens on 127.0.0.1:%d (LinkPort)\n", port);
    else if (rc == -2)
      Debug_printf("The link relay on port %d refused %s: another program has joined under that name, or the "
                   "LinkKey differs\n", port, own);
    Debug_printf("Failed to initialize 74 as DDE server\n");
    bInDDEstartup = 0;
    return 0;
  }
  Dde_started = 1;
  int r;
  if (bDoSim2FEX) {
    Debug_printf("Configured for FEX direct to 74 DDE\n");
    r = Dde_connect_fex();
  } else {
    r = Dde_connect_gateway();
  }
  bInDDEstartup = 0;
  return r;
}

void Dde_shutdown() {
  ShutdownA82conv();
  Dde_disconnect_fex();
  if (Dde_started) Link_close();
  Dde_started = 0;
}

void SendDdePct(uint8_t pct) {
  if (Poke(hA82conv, "Percentage", &pct, 1) != 0) Debug_printf("DdeClientTransaction SendDdePct ERROR\n");
}

void SendViaDDE(Task_msg* msg, int task_id) {
  if (!msg) return;
  uint8_t form[MSG_NET_HEADER_SIZE + MSG_DATA_SIZE];
  const int n = Msg_to_network(msg, form, sizeof form);
  if (n > 0) {
    if (Dde_link_sink) Dde_link_sink(form, n);
    else if (Poke(hA82conv, Is_controller_role() ? "VQC 74 Item" : "Win 74 Item", form, n) != 0)
      Debug_printf("DdeClientTransaction SendViaDDE ERROR\n");
  }
  Release_buffer(msg, task_id);
}

int Dde_poke_ok(const uint8_t* data, size_t size) {
  return data && size >= size_t(MSG_NET_HEADER_SIZE) && size <= size_t(MSG_NET_HEADER_SIZE + MSG_DATA_SIZE) &&
         size == size_t(MSG_NET_HEADER_SIZE) + Get16(data + 12);
}

int Dde_receive_msg(const uint8_t* data, size_t size) {
  if (!Dde_poke_ok(data, size)) {
    Debug_printf("Refused a task-message poke of %d bytes\n", int(size));
    return 0;
  }
  Task_msg* m = Msg_from_network(data, size);
  if (!m) return 0;
  Octl_extract(m, 1);
  Route_task_msg(m);
  return 1;
}
