// A long read of the system tree (read_system, read_branch) is built in slices: at each element it
// builds (and every few elements while its reply is stripped of credentials and written), it gives
// the main loop back once its slice is spent and other work waits. Before it does,
// it sets aside what the request put into the shared request state and leaves the state as between
// requests (the display language the firmware had, no request under way), so the requests, posted
// items and timers that run meanwhile neither see nor change it; it takes its own state back on
// resumption. A value read in a later slice may be newer than one read in an earlier slice.
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "port/PORT-SLICE.h"
#include "xml/XML-SYS.h"
#include "xml/tree/XTREE.h"

namespace {
bool sliced_read = false;

// One item of the shared request state copied into the saved state (save) or back.
template <class T>
void Move(bool save, T& mine, T& shared) {
  if constexpr (std::is_array_v<T>) {
    if (save) std::memcpy(mine, shared, sizeof mine);
    else std::memcpy(shared, mine, sizeof mine);
  } else if (save) {
    mine = shared;
  } else {
    shared = mine;
  }
}

// What a request in progress keeps in the shared request state.
struct Request_state {
  decltype(Xml_context) context;
  decltype(Xml_request_slots) slots;
  decltype(Xml_status) status;
  decltype(Xml_request_mode) mode;
  decltype(Xml_request_mode2) mode2;
  decltype(Xml_list_start) list_start;
  std::remove_reference_t<decltype(Xml_list_context)> list_context;
  decltype(Xml_reply_root) reply_root;
  decltype(Xml_raw_reply) raw;
  decltype(Xml_net_point_request) net_point;
  decltype(Xml_language) language;
  decltype(Xml_unit_system) unit_system;
  decltype(Xml_time_format) time_format;
  decltype(Xml_date_format) date_format;
  decltype(Xml_request_flag) request_flag;
  decltype(Xml_front_end_kind) front_end;
  decltype(Xml_saved_language) saved_language;
  decltype(Xml_client_kind) client_kind;
  decltype(Xml_session_word) session_word;
  std::remove_reference_t<decltype(Xml_client_address)> client_address;
  int display_language;
  bool sliced;

  // Saves the shared state (save) or puts it back.
  void move(bool save) {
    Move(save, context, Xml_context);
    Move(save, slots, Xml_request_slots);
    Move(save, status, Xml_status);
    Move(save, mode, Xml_request_mode);
    Move(save, mode2, Xml_request_mode2);
    Move(save, list_start, Xml_list_start);
    Move(save, list_context, Xml_list_context);
    Move(save, reply_root, Xml_reply_root);
    Move(save, raw, Xml_raw_reply);
    Move(save, net_point, Xml_net_point_request);
    Move(save, language, Xml_language);
    Move(save, unit_system, Xml_unit_system);
    Move(save, time_format, Xml_time_format);
    Move(save, date_format, Xml_date_format);
    Move(save, request_flag, Xml_request_flag);
    Move(save, front_end, Xml_front_end_kind);
    Move(save, saved_language, Xml_saved_language);
    Move(save, client_kind, Xml_client_kind);
    Move(save, session_word, Xml_session_word);
    Move(save, client_address, Xml_client_address);
    Move(save, sliced, sliced_read);
    if (save) display_language = Xsys_display_language();
    else Xsys_set_display_language(display_language);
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

// Saved states kept for the next pauses: a state holds the request's attribute slots (some
// 150 KB), too much to allocate and clear at every pause.
std::vector<std::unique_ptr<Request_state>> spare_states;
constexpr size_t Spare_states_kept = 4;
}  // namespace

Xt_sliced_read::Xt_sliced_read() : was(sliced_read) { sliced_read = true; }
Xt_sliced_read::~Xt_sliced_read() { sliced_read = was; }

void Xt_slice_point() {
  if (!sliced_read || !Port_slice_due()) return;
  std::unique_ptr<Request_state> saved;
  if (spare_states.empty()) {
    saved.reset(new Request_state);  // every member is written by move(true)
  } else {
    saved = std::move(spare_states.back());
    spare_states.pop_back();
  }
  saved->move(true);
  leave_idle(*saved);
  Port_slice_yield();
  saved->move(false);
  if (spare_states.size() < Spare_states_kept) spare_states.push_back(std::move(saved));
}
