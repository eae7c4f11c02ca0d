// GLPUT-QUEUE.cpp -- the buffer of global puts and its flush to the database-interface task.
#include <cstring>
#include <mutex>

#include "remote/REMOTE-INT.h"

// Carries parameter changes between connected units in both directions. Outgoing puts are packed
// as compact records (parameter number, a byte of kind and index count, index words, value) and
// gathered in gp_buf until a flush turns them into one message for DBIF, which Glput_fanout
// addresses to each connection. Incoming messages are applied by Glput_execute through local puts,
// and Glput_received passes them on to the other connections. Global_put_record and Glput_walk
// must agree on the record layout, so a change to one needs the same change in the other.
uint8_t gp_buf[GP_BUF_SIZE];
uint16_t gp_buf_len = 0;

namespace {
// Guards gp_buf and gp_buf_len: global puts run on the task thread and, for XML writes, on the
// thread that executes the request.
std::recursive_mutex gp_lock;

int Connected_units() {
    // The name is looked up on the first call and the number kept, so later calls cost one
    // database read.
    static const int pn = Db_pnum_of_name("syst_num_of_connected_units");
    return Db_getval(pn);
}

}  // namespace

void Global_put_reset() {
    std::lock_guard<std::recursive_mutex> g(gp_lock);
    gp_buf_len = 0;
}

// Packs one record into out and answers its length. The kind depends on the value, so byte 2 is
// skipped at first and filled in last. Example: the integer 300 with one index takes 2 + 1 + 2 + 2
// = 7 bytes, with kind 3 and count 1 giving a byte of 3 * 16 + 1 = 49.
int Global_put_record(uint8_t* out, const void* value, int pidx, int n, const int32_t* words) {
    const Parm_def& d = Parm_defs[pidx];
    if (n < 0) n = 0;
    // The count shares a byte with the kind, and words holds four entries, so it is clamped to
    // 0..4.
    if (n > 4) n = 4;
    int len = 0;
    Put16(out, d.pnum);
    len = 3;
    for (int i = 0; i < n; i++, len += 2) Put16(out + len, (uint32_t)words[i]);
    int code;
    if (d.base_kind == BK_FLOAT) {
        // The value of a float parameter is read here as a 32-bit integer in tenths, not as a
        // float: 215 is sent and Glput_walk turns it into 21.5.
        int32_t v;
        std::memcpy(&v, value, 4);
        if (d.elem_size == 4) { code = 15; Put32(out + len, (uint32_t)v); len += 4; }
        else { code = 2; Put16(out + len, (uint32_t)v); len += 2; }
    } else if (d.base_kind == BK_TEXT) {
        const char* t = static_cast<const char*>(value);
        // Sent without its NUL. The scan stops at the element size, so a text that fills its
        // element needs no terminator.
        int l = (int)strnlen(t, d.elem_size);
        code = 5;
        out[len++] = (uint8_t)l;
        std::memcpy(out + len, t, l);
        len += l;
    } else if (d.base_kind == BK_ARRAY) {
        code = 6;
        out[len++] = d.elem_size;
        std::memcpy(out + len, value, d.elem_size);
        len += d.elem_size;
    } else {
        int32_t v;
        // Four bytes are read whatever the element size, so the caller must point at a 32-bit
        // integer. The smallest form that holds the value is chosen: 200 takes one byte, -5 a
        // signed word, 40000 an unsigned word and 70000 four bytes.
        std::memcpy(&v, value, 4);
        if (v >= 0 && v <= 0xff) { code = 0; out[len++] = (uint8_t)v; }
        else if (v >= -32768 && v <= 32767) { code = 3; Put16(out + len, (uint32_t)v); len += 2; }
        else if (v >= 0 && v <= 65535) { code = 1; Put16(out + len, (uint32_t)v); len += 2; }
        else { code = 4; Put32(out + len, (uint32_t)v); len += 4; }
    }
    out[2] = (uint8_t)(code * 16 + n);
    return len;
}

void Global_put_queue(const void* value, int pidx, int n, int32_t w1, int32_t w2, int32_t w3, int32_t w4) {
    if (pidx < 0 || pidx >= NUM_PARMS || !value) return;
    // With fewer than two connected units nobody else needs the change, so nothing is packed.
    if (unit_type == 74 && Connected_units() < 2) return;
    const int32_t words[4] = {w1, w2, w3, w4};
    // Packed in a local buffer before the lock is taken, which keeps the locked part short. The 64
    // spare bytes let a record slightly over the limit be built and then rejected by its length.
    uint8_t rec[GP_BUF_SIZE + 64];
    const int len = Global_put_record(rec, value, pidx, n, words);
    if (len > GP_BUF_SIZE) {
        Debug_printf("ERROR: Global_put_queue len:%d", len);
        return;
    }
    std::lock_guard<std::recursive_mutex> g(gp_lock);
    // Records are kept whole: one that does not fit makes the earlier ones leave first. The flush
    // takes gp_lock again on this thread, which is why the mutex is recursive.
    if (gp_buf_len + len > GP_BUF_SIZE) {
        Global_put_flush();
        if (gp_buf_len + len > GP_BUF_SIZE) {
            Debug_printf("ERROR: Ignore %d gp_buf bytes", gp_buf_len);
            gp_buf_len = 0;
        }
    }
    std::memcpy(gp_buf + gp_buf_len, rec, len);
    gp_buf_len = (uint16_t)(gp_buf_len + len);
}

void Global_put_flush() {
    std::unique_lock<std::recursive_mutex> g(gp_lock);
    // Records gathered before the other units went away are dropped here.
    if (Connected_units() < 2) gp_buf_len = 0;
    if (gp_buf_len == 0) return;
    Task_msg* msg = nullptr;
    while (!Get_buffer(0, &msg)) Task_delay(0, 0, 1);
    // Connection class 0, send priority 1.
    Fill_msg(msg,
             {.fc = FC_ENTRY_FANOUT,
              .src = this_unit_addr * 256 + DBIF,
              .dest = this_unit_addr * 256 + DBIF,
              .flags = 1,
              .answer = ANSWER_REQUEST},
             gp_buf, gp_buf_len);
    gp_buf_len = 0;
    // Releases this function's hold before the message is queued or routed. When Global_put_queue
    // is the caller, its own hold remains.
    g.unlock();
    // While a block transfer runs the message waits in the out-queue (sent when the transfer
    // ends); otherwise it is routed, not handled inline: the distribution runs later as a step of
    // DBIF.
    if (Dbif_xfer_slot != 0) {
        // A full out-queue gives the buffer back and these records are lost, since gp_buf is
        // already empty.
        if (!Dbif_queue_put(&Dbif_out_queue, msg)) Release_buffer(msg, DBIF);
        return;
    }
    Route_task_msg(msg);
}

// ---- Distribution --------------------------------------------------------------------------------
uint8_t Glput_fanout(Task_msg* m) {
    // Answering 1 leaves the buffer to the caller; 0 means it was routed and must not be touched
    // again.
    if (m->length == 0) return 1;
    m->function_code = FC_ENTRY_LIST;
    m->source = uint16_t(this_unit_addr * 256 + DBIF);
    m->sub_address = 0;
    m->code = 0;
    m->flags = 1;
    m->answer_code = ANSWER_REQUEST;
    Task_msg* pending = nullptr;
    for (int slot = 1; slot <= 3; slot++) {
        const int code = Uconn_code(slot);
        if (code == 0xFF) continue;
        // One message is held back until another target turns up, so n targets need n - 1 copies.
        // The copy is made before routing because the routed buffer is no longer ours.
        if (pending) {
            Task_msg* copy = Wait_for_buffer(0);
            std::memcpy(copy, pending, MSG_HEADER_SIZE + pending->length);
            Route_task_msg(pending);
            pending = copy;
        } else {
            pending = m;
        }
        // The code packs node and class: 45 gives node 45 % 20 + 100 = 105 and class 45 / 20 = 2,
        // which goes into the top two flag bits.
        pending->destination = uint16_t((code % 20 + 100) * 256 + DBIF);
        pending->flags = uint8_t(((code / 20) % 4) << 6 | 1);
    }
    if (!pending) return 1;
    Route_task_msg(pending);
    return 0;
}

uint8_t Glput_received(Task_msg* m) {
    const int node = Node_of(m->destination), cls = Msg_conn_class(m);
    const int slot = Dbif_conn_index(node, cls);
    if (!slot) return 1;
    Dbif_alive[slot] = 1;
    Glput_execute(m);
    // With more than two units the change is passed on, skipping the connection it came from so
    // that it does not bounce back. Just copies are routed, so the caller keeps m and gets 1.
    if (Connected_units_setting() > 2) {
        const int sender = Uconn_code(slot);
        for (int s = 1; s <= 3; s++) {
            const int code = Uconn_code(s);
            if (code == 0xFF || code == sender) continue;
            Task_msg* copy = Wait_for_buffer(0);
            std::memcpy(copy, m, MSG_HEADER_SIZE + m->length);
            copy->source = uint16_t(this_74_addr * 256 + DBIF);
            copy->destination = uint16_t((code % 20 + 100) * 256 + DBIF);
            copy->flags = uint8_t((copy->flags & 0x3F) | ((code / 20) % 4) << 6);
            Route_task_msg(copy);
        }
    }
    return 1;
}

// ---- Applying received records ---------------------------------------------------------------------
namespace {
// A local put of one record's value with its index words (local puts are not distributed again).
int Queue_apply_record(int kind, const void* value, int pnum, int n, const uint16_t* w) {
    int form;
    switch (kind) {
        case 0: form = 0; break;
        case 1: form = 1; break;
        case 2: form = 2; break;
        case 3: form = 3; break;
        case 4: form = 4; break;
        case 5: form = 5; break;
        default: form = 6; break;
    }
    // Each index count needs its own call because the index words are passed to Db_put as separate
    // arguments.
    switch (n) {
        case 0: return Db_put(form, value, pnum);
        case 1: return Db_put(form, value, pnum, int(w[0]));
        case 2: return Db_put(form, value, pnum, int(w[0]), int(w[1]));
        case 3: return Db_put(form, value, pnum, int(w[0]), int(w[1]), int(w[2]));
        default: return Db_put(form, value, pnum, int(w[0]), int(w[1]), int(w[2]), int(w[3]));
    }
}
}  // namespace

// Answers the number of records, or -1 at the first malformed one. A record's start is known from
// the length of the one before, so nothing after an error can be read; records already handed to
// apply stay applied. With a null apply the data is just checked and counted.
int Glput_walk(const uint8_t* data, int length, Glput_record_fn apply) {
    int pos = 0, applied = 0;
    while (pos < length) {
        if (pos + 3 > length) {
            Debug_printf("GL: ***** Record cut short at byte %d -- aborting...\n", pos);
            return -1;
        }
        Glput_record r{};
        r.pnum = Get16(data + pos);
        int kind = data[pos + 2] >> 4;
        r.n = data[pos + 2] & 15;
        pos += 3;
        if (r.n > 4 || pos + 2 * r.n > length) {
            Debug_printf("GL: ***** Bad index count (%d) -- aborting...\n", r.n);
            return -1;
        }
        for (int i = 0; i < r.n; i++) r.words[i] = Get16(data + pos + 2 * i);
        pos += 2 * r.n;
        // Value width by kind; -1 marks a value that starts with its own length byte. The kinds
        // with width 0 are refused just below.
        static constexpr int kWidth[16] = {1, 2, 2, 2, 4, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 4};
        if (kind >= 7 && kind <= 14) {
            if (Remote_trace_glput) Debug_printf("GL: ***** Bad data type (%d) -- aborting...\n", kind);
            return -1;
        }
        if (kWidth[kind] > 0) {
            const int w = kWidth[kind];
            if (pos + w > length) {
                Debug_printf("GL: ***** Value cut short (pnum %d) -- aborting...\n", r.pnum);
                return -1;
            }
            const uint8_t* v = data + pos;
            pos += w;
            switch (kind) {
                case 0: r.u8 = v[0]; break;
                case 1: r.u16 = Get16(v); break;
                case 2: r.f = float(int16_t(Get16(v))) / 10.0f; break;
                case 3: r.i16 = int16_t(Get16(v)); break;
                case 4: r.i32 = int32_t(Get32(v)); break;
                // Becomes kind 2 because both forms end as a float in r.f, so apply handles them
                // alike.
                case 15: r.f = float(int32_t(Get32(v))) / 10.0f; kind = 2; break;
            }
        } else {
            if (pos + 1 > length) {
                Debug_printf("GL: ***** Length byte missing (pnum %d) -- aborting...\n", r.pnum);
                return -1;
            }
            const int l = data[pos++];
            const int pidx = Db_pidx(r.pnum);
            // An unknown parameter gets room 0, so a text or record of one byte or more is refused
            // for it.
            const int room = pidx >= 0 ? Parm_defs[pidx].elem_size : 0;
            if (pos + l > length || l > room) {
                // Refused, never copied: a text or record longer than the parameter's element.
                Debug_printf("GL: ***** %s of %d bytes for pnum %d (element %d) -- aborting...\n",
                             kind == 5 ? "Text" : "Record", l, r.pnum, room);
                return -1;
            }
            std::memcpy(r.bytes, data + pos, size_t(l));
            r.len = l;
            pos += l;
        }
        r.kind = kind;
        if (apply) apply(r);
        applied++;
    }
    return applied;
}

void Glput_execute(const Task_msg* msg) {
    if (Remote_trace_glput) {
        char when[FORMAT_DATE_TIME_MAX];
        Format_date_time(when, nullptr, 20, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
        Debug_printf("**** GLPUT received %s, unit=%d, msglen=%d: ****\n", when, this_74_addr, msg->length);
    }
    const int len = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
    Glput_walk(msg->data, len, [](const Glput_record& r) {
        int result;
        switch (r.kind) {
            case 0: result = Queue_apply_record(0, &r.u8, r.pnum, r.n, r.words); break;
            case 1: result = Queue_apply_record(1, &r.u16, r.pnum, r.n, r.words); break;
            case 2: result = Queue_apply_record(2, &r.f, r.pnum, r.n, r.words); break;
            case 3: result = Queue_apply_record(3, &r.i16, r.pnum, r.n, r.words); break;
            case 4: result = Queue_apply_record(4, &r.i32, r.pnum, r.n, r.words); break;
            default: {
                // Text: NUL-terminated; record: the element's bytes, zero-filled past what came.
                uint8_t v[GLPUT_MAX_BYTES + 1] = {};
                std::memcpy(v, r.bytes, size_t(r.len));
                result = Queue_apply_record(r.kind, v, r.pnum, r.n, r.words);
                break;
            }
        }
        // A put that fails is reported in the trace and the remaining records are still applied.
        if (Remote_trace_glput) Debug_printf("GL: pnum %d result %d\n", r.pnum, result);
    });
}
