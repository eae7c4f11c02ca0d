// A long read of the system tree (read_system, read_branch) is built in slices: at each element it
// builds, it gives the main loop back once its slice is spent and other work waits. Before it does,
// it sets aside what the request put into the shared request state and leaves the state as between
// requests (the display language the firmware had, no request under way), so the requests, posted
// items and timers that run meanwhile neither see nor change it; it takes its own state back on
// resumption. A value read in a later slice may be newer than one read in an earlier slice.
#include <cstring>
#include <memory>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "port/PORT-SLICE.h"
#include "xml/XML-SYS.h"
#include "xml/tree/XTREE.h"

namespace {
bool sliced_read = false;

// What a request in progress keeps in the shared request state.
struct Request_state {
  Xml_context_rec context;
  Xml_slots slots;
  int status, mode, mode2, list_start, list_context[3];
  Xml_root* reply_root;
  Xml_raw_reply_rec raw;
  uint8_t net_point, language, unit_system, time_format, date_format, request_flag, front_end;
  int32_t saved_language, client_kind;
  int display_language;
  uint16_t session_word;
  char client_address[sizeof Xml_client_address];
  bool sliced;

  void take() {
    context = Xml_context;
    std::memcpy(&slots, &Xml_request_slots, sizeof slots);
    status = Xml_status;
    mode = Xml_request_mode;
    mode2 = Xml_request_mode2;
    list_start = Xml_list_start;
    std::memcpy(list_context, Xml_list_context, sizeof list_context);
    reply_root = Xml_reply_root;
    raw = Xml_raw_reply;
    net_point = Xml_net_point_request;
    language = Xml_language;
    unit_system = Xml_unit_system;
    time_format = Xml_time_format;
    date_format = Xml_date_format;
    request_flag = Xml_request_flag;
    front_end = Xml_front_end_kind;
    saved_language = Xml_saved_language;
    client_kind = Xml_client_kind;
    display_language = Xsys_display_language();
    session_word = Xml_session_word;
    std::memcpy(client_address, Xml_client_address, sizeof client_address);
    sliced = sliced_read;
  }
  void give_back() const {
    Xml_context = context;
    std::memcpy(&Xml_request_slots, &slots, sizeof slots);
    Xml_status = status;
    Xml_request_mode = mode;
    Xml_request_mode2 = mode2;
    Xml_list_start = list_start;
    std::memcpy(Xml_list_context, list_context, sizeof list_context);
    Xml_reply_root = reply_root;
    Xml_raw_reply = raw;
    Xml_net_point_request = net_point;
    Xml_language = language;
    Xml_unit_system = unit_system;
    Xml_time_format = time_format;
    Xml_date_format = date_format;
    Xml_request_flag = request_flag;
    Xml_front_end_kind = front_end;
    Xml_saved_language = saved_language;
    Xml_client_kind = client_kind;
    Xsys_set_display_language(display_language);
    Xml_session_word = session_word;
    std::memcpy(Xml_client_address, client_address, sizeof client_address);
    sliced_read = sliced;
  }
};

// The state between requests: what the firmware's own work may see while the request is paused.
void leave_idle(const Request_state& s) {
  Xsys_set_display_language(s.saved_language);
  Xml_request_flag = 0;
  Xml_reply_root = nullptr;  // the paused request's: the next request must not free it
  Xml_raw_reply = Xml_raw_reply_rec{nullptr, 0, 0};
  Xml_status = 0;
  sliced_read = false;
}
}  // namespace

Xt_sliced_read::Xt_sliced_read() : was(sliced_read) { sliced_read = true; }
Xt_sliced_read::~Xt_sliced_read() { sliced_read = was; }

void Xt_slice_point() {
  if (!sliced_read || !Port_slice_due()) return;
  auto saved = std::make_unique<Request_state>();
  saved->take();
  leave_idle(*saved);
  Port_slice_yield();
  saved->give_back();
}
