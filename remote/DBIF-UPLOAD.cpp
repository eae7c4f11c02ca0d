// DBIF-UPLOAD.cpp -- the controller role's database uploads to a remote unit: the connect request
// with its quick upload (821/822/823) and the parameter-list upload (831/832/833).
#include <cstdio>
#include <cstring>

#include "remote/REMOTE-INT.h"

namespace {
constexpr int XFER_LOAD = 0, XFER_LOCAL = 1;   // index of Dbif_ack_wrapped

// Callers number the entries of quik_upload_info from 0 while the database elements start at 1, so
// entry 7 here is element 8 in the database.
void Upload_info_put(int e, int32_t v) { Db_putval(v, quik_upload_info, e + 1); }
int32_t Upload_info(int e) { return Db_getval(quik_upload_info, e + 1); }

// The quick-upload bookkeeping of an accepted connect: the new level, and the change counts of
// the tracked parameters folded into it. Answers the number of changes included.
int32_t Quick_upload_step() {
  const int prl = Db_pidx(quik_prl), prc = Db_pidx(quik_prc);
  const int32_t level = Db_getval(quik_rl_74);
  // The level travels as a 16-bit value in the acknowledgement of block 1, so it may not grow past
  // 65535. At that point the bookkeeping is put back to its defaults instead of being raised, and
  // no changes are reported.
  if (level >= 65535) {
    for (int pn : {quik_prc, quik_prl, quik_rl_74, quik_new_db_time, quik_first_82_time})
      if (Db_pidx(pn) >= 0) Db_default_pidx(Db_pidx(pn), 0);
    return 0;
  }
  const int32_t new_level = level + 1;
  Db_putval(new_level, quik_rl_74);
  int32_t sum = 0;
  // The level has already been raised by now. Without both tracking parameters only the
  // per-parameter part is skipped.
  if (prl < 0 || prc < 0) return 0;
  for (int i = 0; i < NUM_PARMS; i++) {
    const int32_t c = Db_raw_get(prc, i);
    // A zero in quik_prl means the parameter is not tracked, and a zero count means nothing
    // changed. Neither may be stamped with the new level.
    if (Db_raw_get(prl, i) == 0 || c == 0) continue;
    sum += c;
    Db_raw_put(prl, i, new_level);
    Db_raw_put(prc, i, 0);
  }
  return sum;
}

// The acknowledged head goes; the next block is sent and expected.
void Send_next_block() {
  // The acknowledged block has to leave the queue first, because both the trace and Dbif_send_head
  // work on whatever is then the head.
  Dbif_drop_head();
  if (Task_msg* head = Dbif_peek_head()) Trace82("Sending   next block (%3d) to  82; len=%d\n", head->code, head->length);
  Dbif_send_head();
  Dbif_expected_ack = Next_block(Dbif_expected_ack);
  Dbif_retry_count = 0;
}

// The whole stream is queued: the operator interface closes its box, the head (the first stream
// block) carries the final number and the wrap mark, and goes out.
void Send_first_stream_block(uint8_t final_block, bool wrapped, const char* trace) {
  if (Dbif_end_notice) {
    Route_task_msg(Dbif_end_notice);
    Dbif_end_notice = nullptr;
  }
  if (Task_msg* head = Dbif_peek_head()) {
    // The final number is known only once the whole stream has been produced, which is why it is
    // filled in here, just before the first block leaves, and not when that block was built.
    head->data[1] = final_block;
    if (wrapped) head->aux = 1;
    Trace82(trace, head->code, head->length);
  }
  Dbif_send_head();
}

// A transfer of function code `fc` begins on connection slot `slot`: the global puts go out, both
// queues are emptied and the retry count is cleared. Run with the whole database locked.
void Start_transfer(int slot, int fc) {
  // A nonzero Dbif_xfer_slot is what makes later connect and list requests be refused, and the
  // acknowledgement handlers compare both slot and code with it. The queues are emptied here, so a
  // caller must queue its blocks after this call.
  Global_put_flush();
  Dbif_flush_in_queue();
  Dbif_flush_out_queue();
  Stat_set(info_test_flag, 0, 1);
  Dbif_retry_count = 0;
  Dbif_xfer_slot = slot;
  Dbif_xfer_code = fc;
}

// A DB_LOAD_TO_82 transfer that went wrong ends the connection: status 107, then 814.
void Abandon_load(int slot, int node, int cls) {
  Dbif_status_notice(107, node, cls);
  Send_to_user_connections(FC_UNIT_LEAVES, nullptr, slot, DBIF, DBIF);
  Dbif_end_transfer();
}
}  // namespace

// Turns a request of 16-bit parameter numbers into Dbif_pnum_list, with the count in element 0 and
// the numbers from element 1. Marking indexes in a table first removes duplicates and puts the
// result in index order. The number 99 is a range sign: 10, 99, 20 takes 10, 20 and every defined
// parameter between them. The table is static, so two calls must not overlap.
int Build_pnum_list(const uint8_t* data, int words, bool with_filter) {
  static uint8_t take[NUM_PARMS];
  std::memset(take, 0, sizeof take);
  auto mark = [&](int i) {
    // An undefined parameter number gives a negative index and is dropped silently.
    if (i < 0 || i >= NUM_PARMS) return;
    if (with_filter) {
      const Parm_def& d = Parm_defs[i];
      // With the filter on, a parameter needs AF_2 and at least one of CF_L and CF_I. This holds
      // for members of a range as well, since they pass through the same check.
      if (!(Db_stream_attr(i) & AF_2) || !(d.class_flags & (CF_L | CF_I))) return;
    }
    take[i] = 1;
  };
  auto word = [&](int i) { return int(Get16(data + 2 * i)); };
  for (int i = 0; i < words; i++) {
    const int w = word(i);
    if (w != 99) {
      mark(Db_pidx(w));
      continue;
    }
    // A range needs a real number on both sides, so a 99 at either end of the list or beside
    // another 99 is ignored.
    if (i == 0 || i == words - 1 || word(i - 1) == 99 || word(i + 1) == 99) continue;
    // For an undefined number Db_pidx encodes the place where it would stand. A result of -6 gives
    // 5 as a lower bound and 4 as an upper bound, so a range lying wholly between two neighbouring
    // parameters gives 5 to 4 and takes nothing.
    const int a = Db_pidx(word(i - 1)), b = Db_pidx(word(i + 1));
    const int i1 = a >= 0 ? a : -a - 1;   // the next defined parameter above
    const int i2 = b >= 0 ? b : -b - 2;   // the nearest defined parameter below
    for (int k = i1 < 0 ? 0 : i1; k <= i2 && k < NUM_PARMS; k++) mark(k);
  }
  int n = 0;
  for (int i = 0; i < NUM_PARMS; i++)
    if (take[i]) Dbif_pnum_list[1 + n++] = Parm_defs[i].pnum;
  Dbif_pnum_list[0] = uint16_t(n);
  return n;
}

// ---- 821: connect and quick upload ------------------------------------------------------------------
void Upload_connect_request(Task_msg* m) {
  // Swapped on entry; blocks go to task 200 of the unit's node whichever task asked.
  const uint16_t own = m->source;
  const int node = Node_of(m->destination), cls = Msg_conn_class(m);
  const uint16_t unit = uint16_t(node * 256 + DBIF);
  Dbif_request_code = m->code;
  for (int e = 0; e < 3; e++) Stat_set(info_test_flag, e, 0);
  const uint32_t version = Get32(m->data);
  // The last decimal digit of the version is left out of the comparison: 741 and 748 match, 741
  // and 751 do not. A request too short to hold a version is refused the same way.
  if (m->length < 4 || version / 10 != Hdr_get32(HDR_VERSION) / 10) {
    Dbif_status_notice(104, node, cls);
    Debug_printf("Error: INCOMPATIBLE_VERSION\n");
    Release_buffer(m, DBIF);
    return;
  }
  int slot = 0;
  for (int s = 1; s <= 3 && !slot; s++)
    if (Uconn_code(s) == 0xFF) slot = s;
  const bool connected = Dbif_conn_index(node, cls) != 0;
  if (!slot || Dbif_xfer_slot != 0 || connected) {
    // Status 103 is reported only when the existing connection is the sole obstacle. A lack of
    // free slots or a running transfer takes precedence and gives 101.
    const bool already = slot && Dbif_xfer_slot == 0;
    Dbif_status_notice(already ? 103 : 101, node, cls);
    Debug_printf(already ? "Error: UNIT_ALREADY_CONNECTED\n" : "Error: NO_AVAILABLE_CONNECTIONS\n");
    Release_buffer(m, DBIF);
    return;
  }
  Db_lock_all();
  const int32_t changes = Quick_upload_step();
  // Entries 2 and 3 still hold the date and time of the previous upload. They must be moved to 0
  // and 1 before the lines below overwrite them. The date is packed as month, day, year: 7 March
  // 2024 becomes 30724.
  Upload_info_put(0, Upload_info(2));
  Upload_info_put(1, Upload_info(3));
  Upload_info_put(2, Db_getval(syst_current_month) * 10000 + Db_getval(syst_current_day) * 100 +
                         Db_getval(syst_current_year) % 100);
  Upload_info_put(3, Db_getval(syst_current_time) * 100 + Db_getval(syst_current_min_sec));
  Upload_info_put(4, changes);
  Upload_info_put(5, 0);
  Upload_info_put(6, Db_getval(quik_rl_74));
  // Entries 7 and 8 start as the negated current time, and Upload_ack later adds the time then. A
  // start at 1000 and an end at 1007 leave 7 seconds. Entry 7 is closed when the stream is queued,
  // entry 8 when the final block is acknowledged.
  Upload_info_put(7, -Now_secs());
  Upload_info_put(8, -Now_secs());
  Upload_info_put(9, 0);
  if (Db_getval(quik_first_82_time) == 0) Db_putval(int32_t(Clock_to_secs(nullptr)), quik_first_82_time);
  Start_transfer(slot, 821);
  // Class and node share one value, with class 0 counted as 4: class 0 and node 105 give 85, class
  // 2 and node 101 give 41.
  Gl_putval((cls == 0 ? 4 : cls) * 20 + (node - 100), syst_uconn_info, slot + 1);
  Db_unlock_all();

  Trace82("Sending VQA82_START_DATAFLOW\n");
  Send_connection_request(0x8008, nullptr, node, Dbif_request_code, cls, DBIF, DBIF);
  Dbif_notify_upload_start(m);

  Task_msg* b = Wait_for_buffer(0);
  Fill_msg(
      b,
      {.fc = FC_DOWNLOAD_BLOCK, .src = own, .dest = unit, .code = 1, .flags = cls << 6 | 1, .answer = ANSWER_REQUEST});
  // Layout of block 1: identity from byte 0, name in 16 to 28, CPU type in 29, connection number
  // in 30, clock from 31, four zero bytes from 39, 43 bytes in all. The name buffer is cleared
  // beforehand so that a short name is followed by zeros.
  Get_node_identity(b->data);
  char name[16] = {};
  Db_gets(name, quik_s74_fname8, 1);
  std::memcpy(b->data + 16, name, 13);
  b->data[29] = uint8_t(Db_getval(syst_74_cpu_type));
  b->data[30] = uint8_t(slot + 1);
  Clock_rec now{};
  Win_read_clock(&now);
  Clock_to_bytes(now, b->data + 31);
  std::memset(b->data + 39, 0, 4);
  b->length = 43;
  Trace82("Queueing   1st block (%3d) for 82; len=%d\n", b->code, b->length);
  Dbif_queue_put(&Dbif_in_queue, b);
  Dbif_expected_ack = 1;
  // The length of the stream is not known yet. Block numbers stay at or below 250, so 0xFF keeps
  // the acknowledgement of block 1 from passing as the final one.
  Dbif_last_block = 0xFF;
  Dbif_ack_wrapped[XFER_LOAD] = Dbif_ack_wrapped[XFER_LOCAL] = 0;
  Trace82("Sending    1st block (%3d) to  82; len=%d; rl_74=%d\n", b->code, b->length, Db_getval(quik_rl_74));
  Dbif_send_head();
}

// Drives the quick upload one acknowledgement at a time: that of block 1 builds and queues the
// whole stream, later ones send the next block, and the final one ends the transfer. Returns 1
// when the message is still the caller's, 0 when its buffer has been reused or released here.
uint8_t Upload_ack(Task_msg* m) {
  const uint16_t own = m->source;
  const int node = Node_of(m->destination), cls = Msg_conn_class(m);
  const uint16_t unit = uint16_t(node * 256 + DBIF);
  const int slot = Dbif_conn_index(node, cls);
  if (slot == 0 || slot != Dbif_xfer_slot || Dbif_xfer_code != 821) return 1;
  Dbif_alive[slot] = 1;
  const uint8_t b = m->data[0];
  if (b == 2 && m->aux == 1) Dbif_ack_wrapped[XFER_LOAD] = 1;
  if (b != Dbif_expected_ack) {
    // A repeated acknowledgement of the block before is harmless and ignored. Sending again on it
    // would put the sequence one block ahead. Other mismatches end the connection.
    if (b != 0 && b == Prev_block(Dbif_expected_ack)) return 1;
    Stat_add(info_test_flag, 14, 1);
    Debug_printf("Error: Unexpected DB_LOAD_TO_82 block: %d (s.b. %d)\n", b, Dbif_expected_ack);
    Abandon_load(slot, node, cls);
    return 1;
  }
  bool final = b == Dbif_last_block;
  // After a wrap the final number occurs more than once. If the stream ends at 40 in the second
  // round, the first acknowledgement of 40 only clears the mark, and the next one ends the
  // transfer.
  if (final && Dbif_ack_wrapped[XFER_LOAD]) {
    Dbif_ack_wrapped[XFER_LOAD] = 0;
    final = false;
  }
  if (b == 1) {
    uint16_t level = uint16_t(m->length >= 3 ? Get16(m->data + 1) : 0);
    // The remote unit's level counts only if it is below ours. With ours at 12, a 9 is kept, while
    // 12 or 15 becomes 0, as does a missing level.
    if (level >= Db_getval(quik_rl_74)) level = 0;
    Upload_info_put(5, level);
    Db_lock();
    int r = Db_prepare_to_save(&Dbif_stream_ctx, Dbif_block(), MSG_DATA_SIZE, 3, &level);
    if (r != 0) {
      Db_unlock();
      Stat_add(info_test_flag, 16, 1);
      Debug_printf("Error %d attempting Db_prepare_to_save\n", r);
      Abandon_load(slot, node, cls);
      return 1;
    }
    uint8_t n = 2;
    bool wrapped = false;
    // The acknowledgement's own buffer becomes block 2. Later blocks get fresh ones, so m must not
    // be touched after the first pass.
    Task_msg* buf = m;
    for (;;) {
      r = Db_save_next(&Dbif_stream_ctx);
      // Db_save_next gives 0 for a full block with more to come and 1 for the last, whose length
      // is in mark. Other results are errors.
      if (r != 0 && r != 1) {
        Db_unlock();
        Release_buffer(buf, DBIF);
        Stat_add(info_test_flag, 15, 1);
        Debug_printf("Error %d attempting Db_save\n", r);
        Abandon_load(slot, node, cls);
        return 0;
      }
      const int len = r == 1 ? Dbif_stream_ctx.mark : MSG_DATA_SIZE;
      Fill_msg(buf,
               {.fc = FC_DOWNLOAD_BLOCK,
                .src = own,
                .dest = unit,
                .code = n,
                .flags = cls << 6 | 1,
                .answer = ANSWER_REQUEST},
               Dbif_block(), len);
      Trace82(r == 1 ? "Queueing final block (%3d) for 82; len=%d\n" : "Queueing  next block (%3d) for 82; len=%d\n",
              n, len);
      if (!Dbif_queue_put(&Dbif_in_queue, buf)) Release_buffer(buf, DBIF);
      if (r == 1) break;
      // Reached only when another block follows, so a stream ending exactly at 250 is not marked
      // as wrapped.
      if (n == 250) wrapped = true;
      n = Next_block(n);
      buf = Wait_for_buffer(0);
    }
    Db_unlock();
    Dbif_expected_ack = 2;
    Dbif_last_block = n;
    Upload_info_put(7, Upload_info(7) + Now_secs());
    Upload_info_put(9, n);
    // Block 1 has to go before the next call, which writes the final number into the head of the
    // queue.
    Dbif_drop_head();   // block 1, acknowledged
    Send_first_stream_block(n, wrapped, "Sending   next block (%3d) to  82; len=%d\n");
    return 0;
  }
  if (final) {
    Dbif_expected_ack = Dbif_last_block = 0xFF;
    Dbif_end_transfer();
    Upload_info_put(8, Upload_info(8) + Now_secs());
    // Link supervision and the flush timer run whenever another unit is configured: with one or
    // more remote units connected, not only with exactly one.
    if (Connected_units_setting() >= 2) {
      Dbif_restart_timer();
      Dbif_set_deadline(DL_LINK_CHECK);
      Dbif_set_deadline(DL_KEEP_ALIVE);
    }
    return 1;
  }
  Send_next_block();
  return 1;
}

// ---- 831: parameter-list upload ---------------------------------------------------------------------
void Local_error_block(Task_msg* m, uint16_t requester, uint8_t req_code, int cls, const char* text, bool route) {
  // A null m asks for a fresh buffer, otherwise the given message is overwritten. Callers
  // therefore copy what they need from it beforehand.
  if (!m) m = Wait_for_buffer(0);
  Fill_msg(m, {.fc = FC_LOCAL_BLOCK,
               .src = this_unit_addr * 256 + DBIF,
               .dest = Node_of(requester) * 256 + DBIF,
               .sub_address = requester & 0xFF,
               .code = 0xFE,
               .flags = cls << 6 | (req_code & 0x0F) << 2 | 1,
               .answer = ANSWER_REQUEST});
  // Long text is cut to leave room for the terminating zero, which is counted in the length.
  const int n = int(strnlen(text, MSG_DATA_SIZE - 1));
  std::memcpy(m->data, text, size_t(n));
  m->data[n] = 0;
  m->length = uint16_t(n + 1);
  // Routed directly when no stream is under way. Otherwise the block is queued, and the caller
  // sends it as the head.
  if (route) Route_task_msg(m);
  else Dbif_queue_put(&Dbif_in_queue, m);
}

uint8_t Local_request(Task_msg* m) {
  const uint16_t requester = m->destination;
  const int node = Node_of(requester), cls = Msg_conn_class(m);
  const uint8_t code = m->code;
  for (int e = 0; e < 3; e++) Stat_set(info_test_flag, e, 0);
  const int slot = Dbif_conn_index(node, cls);
  if (!slot) return 1;
  Dbif_alive[slot] = 1;
  if (Dbif_xfer_slot != 0) {
    Local_error_block(m, requester, code, cls, "Error: Another 82 is uploading", true);
    return 0;
  }
  // Two bytes make one parameter number, so an odd last byte is not read.
  const int count = Build_pnum_list(m->data, m->length / 2, true);
  if (count == 0) {
    Local_error_block(m, requester, code, cls, "Error: No valid parameters in LOCAL_TO_82 request list", true);
    return 0;
  }
  Db_lock();
  // Prepared before Start_transfer, so that a failure here leaves no transfer to end. An error in
  // the loop below does have to call Dbif_end_transfer.
  int r = Db_prepare_to_save(&Dbif_stream_ctx, Dbif_block(), MSG_DATA_SIZE, 4, Dbif_pnum_list);
  if (r != 0) {
    Db_unlock();
    char text[80];
    std::snprintf(text, sizeof text, "Error %d attempting LOCAL_TO_82 Db_prepare_to_save", r);
    Local_error_block(m, requester, code, cls, text, true);
    return 0;
  }
  Db_lock_all();
  Start_transfer(slot, 831);
  // Kept for Local_ack, which needs the original requester and code to address an error block.
  Dbif_local_requester = requester;
  Dbif_local_code = code;
  Db_unlock_all();
  Trace82("Loading %d LOCAL param(s) to the 82 (%d..%d)..\n", count, Dbif_pnum_list[1], Dbif_pnum_list[count]);
  Dbif_notify_upload_start(m);
  uint8_t n = 1;
  bool wrapped = false;
  Dbif_ack_wrapped[XFER_LOAD] = Dbif_ack_wrapped[XFER_LOCAL] = 0;
  for (;;) {
    r = Db_save_next(&Dbif_stream_ctx);
    if (r != 0 && r != 1) {
      Db_unlock();
      Dbif_end_transfer();
      char text[80];
      std::snprintf(text, sizeof text, "Error %d attempting LOCAL_TO_82 Db_save", r);
      // The request was already handed to Dbif_notify_upload_start, so the error needs a buffer of
      // its own.
      Local_error_block(nullptr, requester, code, cls, text, true);
      return 0;
    }
    const int len = r == 1 ? Dbif_stream_ctx.mark : MSG_DATA_SIZE;
    Task_msg* b = Wait_for_buffer(0);
    Fill_msg(b,
             {.fc = FC_LOCAL_BLOCK,
              .src = this_unit_addr * 256 + DBIF,
              .dest = node * 256 + DBIF,
              .sub_address = requester & 0xFF,
              .code = n,
              .flags = cls << 6 | (code & 0x0F) << 2 | 1,
              .answer = ANSWER_REQUEST},
             Dbif_block(), len);
    Trace82(r == 1 ? "Queueing final block (%3d) for 82; len=%d\n" : "Queueing  next block (%3d) for 82; len=%d\n", n,
            len);
    if (!Dbif_queue_put(&Dbif_in_queue, b)) Release_buffer(b, DBIF);
    if (r == 1) break;
    if (n == 250) wrapped = true;
    n = Next_block(n);
  }
  Db_unlock();
  Dbif_expected_ack = 1;
  Dbif_last_block = n;
  Send_first_stream_block(n, wrapped, "Sending    1st block (%3d) to  82; len=%d\n");
  return 0;
}

uint8_t Local_ack(Task_msg* m) {
  const int node = Node_of(m->destination), cls = Msg_conn_class(m);
  const int slot = Dbif_conn_index(node, cls);
  if (slot == 0 || slot != Dbif_xfer_slot || Dbif_xfer_code != 831) return 1;
  Dbif_alive[slot] = 1;
  const uint8_t b = m->data[0];
  // This stream starts at block 1, not 2 as in the quick upload, so the wrap mark comes back with
  // the acknowledgement of block 1.
  if (b == 1 && m->aux == 1) Dbif_ack_wrapped[XFER_LOCAL] = 1;
  if (b == Dbif_expected_ack || b == 0xFE) {
    bool final = false;
    if (b == Dbif_last_block) {
      if (!Dbif_ack_wrapped[XFER_LOCAL]) final = true;
      else Dbif_ack_wrapped[XFER_LOCAL] = 0;
    }
    // 0xFE is the number of an error block. Its acknowledgement ends the transfer whatever block
    // was expected.
    if (final || b == 0xFE) {
      Dbif_expected_ack = Dbif_last_block = 0xFF;
      Dbif_end_transfer();
      return 1;
    }
    Send_next_block();
    return 1;
  }
  if (b != 0 && b == Prev_block(Dbif_expected_ack)) return 1;
  char text[80];
  std::snprintf(text, sizeof text, "Error: Unexpected DB_LOCAL_TO_82 block: %d (s.b. %d)", b, Dbif_expected_ack);
  Debug_printf("%s\n", text);
  // The rest of the stream is discarded first, so that the error block becomes the head and is
  // what Dbif_send_head sends. The transfer stays open until 0xFE is acknowledged, and the
  // connection is kept, unlike in Upload_ack.
  Dbif_flush_in_queue();
  Local_error_block(m, Dbif_local_requester, Dbif_local_code, cls, text, false);
  Dbif_expected_ack = 0xFE;
  Dbif_send_head();
  return 0;
}
