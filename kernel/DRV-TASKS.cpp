// Driver tasks of the desktop build. In run mode 82 the link tasks hand every task message to the
// gateway program; in run mode 74 R232 and MODM answer a few requests themselves, R485 turns
// host-network messages for node 200 into local ones, and the other bus tasks release what they
// receive.
#include <cstring>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"
#include "port/PORT-MODEM.h"
#include "port/PORT-PRINT.h"

namespace {
Kern_link_hooks link_hooks = {nullptr, nullptr, nullptr};
}  // namespace

void Kern_set_link_hooks(const Kern_link_hooks* hooks) {
  link_hooks = hooks ? *hooks : Kern_link_hooks{nullptr, nullptr, nullptr};
}

void Flush_global_puts() {
  if (link_hooks.flush_global_puts) link_hooks.flush_global_puts();
}

void Exit_hook() {
  if (link_hooks.close_links) link_hooks.close_links();
}

void Send_to_gateway(Task_msg* msg, int task_id) {
  if (!msg) return;
  if (link_hooks.send_to_gateway) {
    link_hooks.send_to_gateway(msg, task_id);
    return;
  }
  Release_buffer(msg, task_id);
}

void Swap_addresses(Task_msg* msg) {
  uint16_t s = msg->source;
  msg->source = msg->destination;
  msg->destination = s;
}

namespace {

// Prints the message's data as text (at most its length, never beyond the data area).
void Print_data_text(const Task_msg* msg) {
  char text[MSG_DATA_SIZE + 1];
  int n = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
  std::memcpy(text, msg->data, size_t(n));
  text[n] = 0;
  Debug_printf("%s", text);
}

// The serial and modem links: answers_test is the answer code of the printer test (0: none),
// test_fc its function code, print_answer the answer code of the print request 842.
int Serial_link_task(Task_msg* msg, int task_id, int test_fc, int test_answer, bool print_test, int print_answer) {
  Stamp_task_entry(task_id);
  if (msg->type != MSG_TASK) {
    Release_buffer(msg, task_id);
    return 0;
  }
  if (Unit_type_is_82()) {
    Octl_extract(msg, 0);
    Send_to_gateway(msg, task_id);
    return 0;
  }
  Swap_addresses(msg);
  if (msg->function_code == test_fc) {
    if (print_test) {
      char when[FORMAT_DATE_TIME_MAX];
      Format_date_time(when, nullptr, 10, Sdb_get(SPN(syst_mmiunits_date)), Sdb_get(SPN(syst_mmiunits_time)));
      Debug_printf("\n*** Testing Printer %s ***", when);
    }
    msg->answer_code = uint8_t(test_answer);
    Route_task_msg(msg);
    return 0;
  }
  if (msg->function_code == FC_REMOTE_EVENT) {
    Print_data_text(msg);
    const int n = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
    if (task_id == MODM) Port_modem_sent(reinterpret_cast<const char*>(msg->data), n);
    else Port_printer_sent(reinterpret_cast<const char*>(msg->data), n);
    msg->answer_code = uint8_t(print_answer);
    Route_task_msg(msg);
    return 0;
  }
  Release_buffer(msg, task_id);
  return 0;
}

}  // namespace

int R232_task(Task_msg* msg) {
  if (!msg) return 0;
  return Serial_link_task(msg, R232, FC_START_PRINTER, 82, true, 83);
}

int Modm_task(Task_msg* msg) {
  if (!msg) return 0;
  return Serial_link_task(msg, MODM, FC_DIAL, 64, false, 48);
}

int Ethr_task(Task_msg* msg) {
  if (!msg) return 0;
  Stamp_task_entry(ETHR);
  if (msg->type != MSG_TASK) {
    Release_buffer(msg, ETHR);
    return 0;
  }
  Octl_extract(msg, 0);
  Send_to_gateway(msg, ETHR);
  return 0;
}

int R485_task(Task_msg* msg) {
  if (!msg) return 0;
  if (msg->type == MSG_TASK && (msg->destination >> 8) == 200 && (msg->destination & 0xFF) != R485 &&
      (msg->source >> 8) != this_unit_addr) {
    msg->destination = uint16_t(this_unit_addr * 256 + (msg->destination & 0xFF));
    Count_msg_received(R485);
    Route_task_msg(msg);
    return 0;
  }
  Release_buffer(msg, R485);
  return 0;
}

int Smgs_task(Task_msg* msg) {
  if (msg) Release_buffer(msg, SMGS);
  return 0;
}

int Drv_release_task(Task_msg* msg) {
  if (msg) Release_buffer(msg, Running_task_id());
  return 0;
}
