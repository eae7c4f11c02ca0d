// DBIF-UNIT.cpp -- the unit role (run mode 82) of the database-interface task: the download of the
// controller's database and its installation, parameter-list blocks, global puts towards the
// controller, the controller's reset and clear notices and the answers to the unit's commands.
#include <cstdio>
#include <cstring>

#include "Database/DB-STARTUP.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "remote/REMOTE-INT.h"

// Handles the messages that reach a unit, mainly from its controller. Dbif_gateway_msg sorts them
// by answer code and function code, then routes the buffer on or returns 1 to have it released.
// The database download and the parameter lists both go through Decode_block and share
// Dbif_rx_state, Dbif_last_block and the decoder context, so the two cannot run side by side.
// Block 1 starts a stream, and the final block of a download leads to Install_database, which puts
// the unit into operation.
Dbif_rx Dbif_rx_state = {0, 0, 0, 0, 0, 1, 1};

namespace {
// Must stay outside 1 to 155, the range that Download_block turns into a status byte of 100 + r.
constexpr int R_OUT_OF_SEQUENCE = 999999;

// The read of a networked controller's fields that waits for its answer (function code 0: none).
struct Field_read {
  int function_code;
  uint16_t address;
};
Field_read field_read = {0, 0};

// Block numbers must fit a byte, so after 250 they go on at 10: recording 250 as 9 makes 10 the
// next one expected.
uint8_t Record_block(uint8_t b) { return b == 250 ? 9 : b; }

// Feeds one stream block to the decoder; at the announced final block (and no pending wrap) the
// decoder is run once more so that it finishes the image (an unfinished stream is LDFMT).
int Decode_block(const Task_msg* m, uint8_t b, uint8_t& wrap_pending) {
  const int len = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
  std::memcpy(Dbif_block(), m->data, size_t(len));
  Dbif_stream_ctx.avail = len;
  int r = Db_load_next(&Dbif_stream_ctx);
  if (r == 0 && b == Dbif_last_block) {
    // In a wrapped stream the final number comes by twice. With final block 40, the first 40 only
    // clears the flag, and the 40 after the wrap ends the stream.
    if (wrap_pending) {
      wrap_pending = 0;
    } else {
      // No bytes available tells the decoder that the data is over. If it still asks for more, the
      // image is incomplete and the load is aborted.
      Dbif_stream_ctx.avail = 0;
      r = Db_load_next(&Dbif_stream_ctx);
      if (r == 0) {
        Db_load_abort(&Dbif_stream_ctx);
        r = LDFMT;
      }
    }
  }
  return r;
}

// Runs once the last block is decoded. The file names were put into the database by block 1.
// Access is opened before the tables are rebuilt and the tasks initialized, and system_bootup is
// cleared last.
void Install_database() {
  char save[16] = {}, obsolete[16] = {}, unit_name[40] = {};
  Db_gets(save, quik_s74_fname8, 3);
  Db_gets(obsolete, quik_s74_fname8, 4);
  Get_unit_name(unit_name, sizeof unit_name);
  if (save[0] && Remote_shell.save_state_file) Remote_shell.save_state_file(save, unit_name);
  // The name is checked before it becomes part of a path to delete; one that fails the check
  // leaves the disk untouched.
  if (obsolete[0] && Remote_name_ok(obsolete)) {
    char path[300];
    std::snprintf(path, sizeof path, "%s%s", Remote_base_dir(), obsolete);
    Fs_unlink(path);
    Debug_printf("Deleted obsolete Quick Upload file %s\n", obsolete);
  }
  ok_to_access_db = 1;
  Sum_msg_statistics();
  Update_clock(0);
  Rebuild_bp_index(1);
  Rebuild_bdpt_tables();
  Gl_putval(Db_getval(syst_uconn_info, this_uconn), syst_uconn_info, this_uconn);
  Send_initialize(RTIM, DBIF);
  Send_initialize(MMIT, DBIF);
  Dbif_restart_timer();
  Dbif_set_deadline(DL_LINK_CHECK);
  Dbif_set_deadline(DL_KEEP_ALIVE);
  // Counts the controller as alive from the start, so the first link check cannot close the shell.
  Dbif_alive[0] = 1;
  Hist_update_archive_size();
  Gl_putval(this_74_connport == 0 ? 2 : this_74_connport == 3 ? 3 : 4, syst_connect_origin, this_uconn);
  Gl_putval(Remote_shell.software_time, syst_software_time, this_uconn);
  Install_device_library();
  db_is_initialized = 1;
  Ini_restore_window();
  system_bootup = 0;
}

// 822: one block of the controller's database.
uint8_t Download_block(Task_msg* m) {
  Dbif_rx& s = Dbif_rx_state;
  uint8_t b = m->code;
  // Kept for the trace, since block 1 refills m and changes its length.
  const int rx_len = m->length;
  uint16_t rl_82 = 0;
  bool time_set = false;
  int r;
  // The same number again means that the controller repeats a block. Decoding it twice would spoil
  // the stream. Zero is excluded because last_block starts at 0.
  if (b != 0 && b == s.last_block) {
    r = 0;
  } else if (b == s.last_block + 1) {
    r = 0;
    if (b == 1) {
      Set_node_identity(m->data);
      char name[14] = {};
      std::memcpy(name, m->data + 16, 13);
      Db_puts(name, quik_s74_fname8, 1);
      s.exit_on_failure = m->data[29];
      this_uconn = m->data[30];
      uint8_t clock[12];
      // The clock is copied out first, because the next step reuses the buffer it lies in. The
      // message is routed only after the acknowledgement has been sent.
      std::memcpy(clock, m->data + 31, 12);
      Fill_msg(m,
               {.fc = FC_TIME_SET,
                .src = this_unit_addr * 256 + DBIF,
                .dest = this_unit_addr * 256 + RTIM,
                .answer = ANSWER_REQUEST},
               clock, 12);
      time_set = true;
      char load[16] = {}, keep[16] = {}, obsolete[16] = {};
      if (Remote_shell.find_state_file) rl_82 = Remote_shell.find_state_file(load, keep, obsolete);
      Db_puts(load, quik_s74_fname8, 2);
      Db_puts(keep, quik_s74_fname8, 3);
      Db_puts(obsolete, quik_s74_fname8, 4);
      // If the state file cannot be loaded, rl_82 goes back as 0. Otherwise the acknowledgement
      // carries it low byte first: 300 is sent as 44 and 1.
      if (load[0] && !(Remote_shell.load_state_file && Remote_shell.load_state_file(load))) rl_82 = 0;
      // A provisional value until block 2 brings the real one; it makes block 1 count as 1
      // percent.
      Dbif_last_block = 100;
      s.wrapped = s.wrap_pending_load = 0;
      s.first_pass = 1;
      r = Db_prepare_to_load(&Dbif_stream_ctx, Dbif_block(), MSG_DATA_SIZE, 4, nullptr);
      if (r != 0) Debug_printf("Error %d attempting Db_prepare_to_load\n", r);
      else Trace82("Db_prepare_to_load: rl_74=%d; rl_82=%d\n", Db_getval(quik_rl_74), rl_82);
    } else {
      if (b == 2) {
        // The sender uses this byte of the stream for the number of the final block. It must be
        // read and then overwritten before the decoder sees the data.
        Dbif_last_block = m->data[1];
        if (m->aux == 1) s.wrapped = s.wrap_pending_load = 1;
        m->data[1] = 3;
      }
      r = Decode_block(m, b, s.wrap_pending_load);
    }
  } else {
    r = R_OUT_OF_SEQUENCE;
  }
  int pct;
  if (r == 0) {
    if (s.wrapped) {
      // With final block 60 after a wrap the total is 300: block 150 of the first pass gives 50
      // percent, and block 60 of the second gives (60 + 240) * 100 / 300 = 100, held at 99 until
      // the decoder reports the end.
      if (s.first_pass) {
        pct = b * 100 / (Dbif_last_block + 240);
        if (b == 250) s.first_pass = 0;
      } else {
        pct = (b + 240) * 100 / (Dbif_last_block + 240);
      }
    } else {
      pct = b * 100 / (Dbif_last_block ? Dbif_last_block : 1);
    }
    if (pct > 99) pct = 99;
    Trace82("Loaded  next block (%3d); len=%d; pct=%d\n", b, rx_len, pct);
    s.last_block = Record_block(b);
  } else if (r == 1) {
    pct = 100;
    // The end of the download is always told, with or without the block trace: the unit's
    // database is the controller's from here on.
    Debug_printf("Loaded final block (%3d); len=%2d; pct=%d\n", b, rx_len, pct);
    s.last_block = b;
  } else {
    if (r == R_OUT_OF_SEQUENCE) Debug_printf("Error: Got LOAD_TO_82 block %d, expecting block %d\n", b, s.last_block + 1);
    else Debug_printf("Error %d attempting Db_load of block %d\n", r, b);
    // Values above 100 report an error in the same byte as the progress: error 5 becomes 105, and
    // a block out of sequence becomes 116. Block number 0 in the acknowledgement then marks the
    // refusal.
    pct = (r >= 1 && r <= 155) ? 100 + r : 116;
    b = 0;
  }
  const uint8_t ack[3] = {b, uint8_t(rl_82), uint8_t(rl_82 >> 8)};
  Gateway_send_msg(FC_UPLOAD_ACK, ack, DBIF, DBIF, s.wrap_pending_load);
  if (time_set) Route_task_msg(m);
  // Installing comes after the acknowledgement, so the time it takes does not hold that back.
  if (r == 1) Install_database();
  if (b != 0 || s.exit_on_failure) {
    SendDdePct(uint8_t(pct));
    if (b == 0) Shutdown_shell();
  }
  return time_set ? 0 : 1;
}

// 832: one block of a parameter list asked for by READ74; the message becomes its acknowledgement.
void Local_block(Task_msg* m) {
  Dbif_rx& s = Dbif_rx_state;
  const uint8_t b = m->code;
  const uint16_t first_sender = m->destination;
  // The tag sits in bits 2 to 5 of the flags: 0x0D gives 3. These values are read before m is
  // turned into the acknowledgement.
  const int requester_task = m->sub_address, tag = (m->flags >> 2) & 15;
  int r;
  if (b != 0 && b == s.last_block) {
    r = 0;
  } else if (b == s.last_block + 1) {
    r = 0;
    if (b == 1) {
      s.local_error = 0;
      Dbif_last_block = m->data[1];
      s.wrap_pending_local = m->aux == 1;
      m->data[1] = 4;
      r = Db_prepare_to_load(&Dbif_stream_ctx, Dbif_block(), MSG_DATA_SIZE, 4, nullptr);
      if (r != 0) Debug_printf("Error %d attempting Db_prepare_to_load\n", r);
      else Trace82("Db_prepare_to_load was successful\n");
    }
    if (r == 0) r = Decode_block(m, b, s.wrap_pending_local);
  } else {
    r = R_OUT_OF_SEQUENCE;
  }
  if (r == 0) {
    if (s.local_error) Trace82("Re-ACK-ing block %d error\n", b);
    else Trace82("Loaded  next block (%3d); len=%d\n", b, m->length);
  } else if (r == 1) {
    Trace82("Loaded final block (%3d); len=%d\n", b, m->length);
  } else {
    // Stays set until the next block 1, so the remaining blocks of a failed list are acknowledged
    // with 254 too.
    s.local_error = 1;
  }
  // The end of the list or an error is reported to the task that asked, in a second buffer, while
  // m itself goes back to the sender.
  if (r != 0) {
    Task_msg* res = Wait_for_buffer(0);
    Fill_msg(res, {.fc = FC_LOCAL_ACK,
                   .src = first_sender,
                   .dest = this_unit_addr * 256 + requester_task,
                   .code = uint8_t(tag),
                   .flags = 1,
                   .answer = 32});
    if (r != 1) {
      char text[MSG_DATA_SIZE];
      // Block 254 carries an error text instead of stream data. Since numbering turns at 250, it
      // does not match the expected number and ends up here.
      if (r == R_OUT_OF_SEQUENCE && b == 254) {
        const int n = m->length > MSG_DATA_SIZE - 1 ? MSG_DATA_SIZE - 1 : m->length;
        std::memcpy(text, m->data, size_t(n));
        text[n > 0 ? n : 0] = 0;
        if (n > 0) text[n - 1] = 0;
      } else if (r == R_OUT_OF_SEQUENCE) {
        std::snprintf(text, sizeof text, "Error: VQA 82 got LOCAL_TO_82 block %d, expecting block %d", b,
                      s.last_block + 1);
      } else {
        std::snprintf(text, sizeof text, "Error: VQA 82 error %d during LOCAL_TO_82 Load of block %d\n", r, b);
      }
      const int n = int(strnlen(text, MSG_DATA_SIZE - 1));
      std::memcpy(res->data, text, size_t(n) + 1);
      res->length = uint16_t(n + 1);
      res->answer_code = 33;
      Debug_printf("%s\n", text);
    }
    Route_task_msg(res);
  }
  m->function_code = FC_LOCAL_ACK;
  m->answer_code = ANSWER_REQUEST;
  m->data[0] = s.local_error ? 254 : b;
  m->length = 1;
  // Recorded after an error too, so a repeat of the failed block is acknowledged again but not
  // reported to the task a second time.
  s.last_block = Record_block(b);
}

// 259 / 260 from a simulated controller: wait for its restart and ask for the database again. The
// unit's own database restarts meanwhile, so the panel starts afresh on it as after any restart.
void Controller_restarting(Task_msg* m, int fc) {
  Set_top_line_msg(fc == FC_UNIT_RESETTING ? "Waiting for SIM 74 to RESET..." : "Waiting for SIM 74 DB to be CLEARED...");
  Dbif_operator_leaves(m);
  Task_delay(0, 0, int(Ms_to_ticks(2000)));
  Db_startup();
  Dbif_operator_restarted();
  // With last_block at 0 the new download can begin at block 1; this must be done before the
  // database is asked for again.
  Dbif_rx_state.last_block = 0;
  Dbif_last_block = 0xFF;
  Set_top_line_msg("Re-uploading the SIM 74 database...");
  Task_delay(0, 0, int(Ms_to_ticks(2000)));
  Gateway_send_msg(FC_UPLOAD_CONNECT, nullptr, DBIF, DBIF, 0);
  Set_top_line_msg("");
}

void Command_return(const Task_msg* m, int src, int dst) {
  const int kind = m->answer_code;
  const bool ok = kind == 32 || kind == 48;
  switch (m->function_code) {
    case FC_NODE_RT:
    case FC_NODE_16X: {
      const bool rtc = m->function_code == FC_NODE_RT;
      // A read's answer is taken only from the controller that was asked; the values go into the
      // value block, which would otherwise take whatever a node sends.
      const bool asked = m->code == 1 && field_read.function_code == m->function_code && field_read.address == src;
      // An answer is accepted once, whether it brings values or an error; a second one for the
      // same read is dropped.
      if (asked) field_read = {0, 0};
      if (m->code == 1 && !asked) {
        Debug_printf(rtc ? "RTC answer from %d dropped: no READRTC asked it\n" : "VQC16X answer from %d dropped: no READ16X asked it\n",
                     src & 0xFF);
      } else if (ok && m->code == 1) Octl_unpack_to_db(rtc ? 5 : 4, m);
      else if (ok) Debug_printf(rtc ? "WRITERTC request was successful\n" : "WRITE16X request was successful\n");
      else if (m->code == 1)
        Debug_printf(rtc ? "ERROR from RTC (READRTC denied): %d\n" : "ERROR from VQC16X (READ16X denied): %d\n", kind);
      else
        Debug_printf(rtc ? "ERROR from RTC (WRITERTC denied): %d\n" : "ERROR from VQC16X (WRITE16X denied): %d\n", kind);
      break;
    }
    case FC_LOCAL_ACK:
      if (ok) {
        Debug_printf("READ74 request to Unit %d was successfully returned\n", Node_of(uint16_t(src)));
      } else {
        char text[MSG_DATA_SIZE + 1];
        const int n = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
        std::memcpy(text, m->data, size_t(n));
        // The last byte received gives way to the terminator, so a text sent without one is still
        // closed.
        text[n > 0 ? n - 1 : 0] = 0;
        Debug_printf("ERROR:  READ74 request to Unit %d was denied:\n   %s", Node_of(uint16_t(src)), text);
      }
      break;
    default:
      Dbif_bad_msg("UNKNOWN CMDRET CODE(%d): fnc=%d #=%d: sndr=%d rcvr=%d, len=%d\n", kind, m->function_code, m->code,
                   src, dst, m->length);
      break;
  }
}
}  // namespace

// Call it for a read whose answer should be accepted. Only one is remembered, so a new read
// replaces the old one, whose late answer is dropped unless code and address are the same.
void Dbif_expect_field_answer(int function_code, uint16_t address) { field_read = {function_code, address}; }

uint8_t Dbif_gateway_msg(Task_msg* m) {
  const uint16_t src = m->source, dst = m->destination;
  Swap_addresses(m);
  // Any message from the controller, not only its keep-alive, counts as a sign of life for the
  // link check.
  if (Node_of(src) == this_74_addr) Dbif_alive[0] = 1;
  const int kind = m->answer_code;
  bool reply = kind == 0 || kind == 1;
  if (kind == 0 || kind == 2) {
    switch (m->function_code) {
      case FC_UNIT_RESETTING:
      case FC_UNIT_CLEARING:
        if (Db_getval(syst_74_cpu_type) == 0) {
          Controller_restarting(m, m->function_code);
          return 0;
        }
        Dbif_bad_msg("UNKNOWN WRITE FNC CODE (%d) #=%d: sndr=%d rcvr=%d, len=%d\n", m->function_code, m->code, src, dst,
                     m->length);
        break;
      case FC_UNIT_LEAVES: Shutdown_shell(); break;
      case FC_ALIVE: Dbif_alive[0] = 1; break;
      case FC_DOWNLOAD_BLOCK: return Download_block(m);
      case FC_ENTRY_LIST: Glput_execute(m); break;
      case FC_REMOTE_COMMAND_OUTPUT: Run74_sequence(m); break;
      case FC_PARAMS: Params_put_block(m); break;
      case FC_ENTRY_FANOUT:
        // A list that is not empty is turned round to the controller in the same buffer, with
        // reply set so that the routing at the end sends it off. The flags hold the connection
        // class in the top two bits: class 3 gives 0xC1.
        if (m->length == 0) break;
        m->function_code = FC_ENTRY_LIST;
        m->source = uint16_t(this_unit_addr * 256 + DBIF);
        m->destination = uint16_t(this_74_addr * 256 + DBIF);
        m->aux = 0;
        m->sub_address = 0;
        m->code = 0;
        m->flags = uint8_t((this_74_connport & 3) << 6 | 1);
        m->answer_code = ANSWER_REQUEST;
        reply = true;
        break;
      case FC_LOCAL_REQUEST:
        // Clears the receive state, so that block 1 of the coming list is accepted and not taken
        // for a repeat.
        Dbif_rx_state.last_block = 0;
        Dbif_last_block = 0xFF;
        Dbif_rx_state.wrap_pending_load = Dbif_rx_state.wrap_pending_local = 0;
        break;
      case FC_LOCAL_BLOCK: Local_block(m); reply = true; break;
      case FC_STAGING_ANNOUNCE_REPLY:
      case FC_STAGING_BLOCK_REPLY:
      case FC_STAGING_LOAD_REPLY:
        if (Remote_shell.upload_reply) {
          // The hook takes over the buffer, hence the 0, which keeps the caller from releasing it.
          Remote_shell.upload_reply(m);
          return 0;
        }
        reply = false;
        break;
      case FC_FILE_COMMAND: reply = false; break;
      case FC_FILE_COMMAND_REPLY: reply = File_cmd_82(m) != 0; break;
      case FC_SAVE_PARAMS: Db_save_params_file(m); break;
      case FC_LOAD_PARAMS: Db_load_params_file(m); break;
      case FC_IDLE_NOTICE:
        for (int slot = 1; slot <= 3; slot++) {
          const int code = Uconn_code(slot);
          if (code != 0xFF) Send_connection_request(32773, nullptr, code % 20 + 100, 0, (code / 20) & 3, DBIF, 0);
        }
        break;
      default:
        Dbif_bad_msg("UNKNOWN WRITE FNC CODE (%d) #=%d: sndr=%d rcvr=%d, len=%d\n", m->function_code, m->code, src, dst,
                     m->length);
        break;
    }
  } else if (kind == 1) {
    switch (m->function_code) {
      case FC_PARAMS: Params_read_reply(m); break;
      case FC_FILE_COMMAND: Debug_printf("READ FILECMD_TO_740 in 82\n"); reply = false; break;
      case FC_FILE_COMMAND_REPLY: reply = File_cmd_82(m) != 0; break;
      default:
        Dbif_bad_msg("UNKNOWN READ FNC CODE (%d) #=%d: sndr=%d rcvr=%d, len=%d\n", m->function_code, m->code, src, dst,
                     m->length);
        break;
    }
  } else if (kind == ANSWER_NO_RECEIVER) {
    Dbif_bad_msg("Got a NO_RECEIVER msg: #=%d: sndr=%d rcvr=%d, len=%d\n", m->code, src, dst, m->length);
    reply = false;
  } else {
    // Other codes are answers to this unit's own commands; they are reported and get no answer in
    // turn.
    Command_return(m, src, dst);
    reply = false;
  }
  if (!reply) return 1;
  Count_msg_received(DBIF);
  Route_task_msg(m);
  return 0;
}
