// GLPUT-QUEUE.cpp -- the buffer of global puts and its flush to the database-interface task.
#include <cstring>
#include <mutex>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "remote/REMOTE.h"

uint8_t gp_buf[GP_BUF_SIZE];
uint16_t gp_buf_len = 0;

namespace {
// Guards gp_buf and gp_buf_len: global puts run on the task thread and, for XML writes, on the
// thread that executes the request.
std::recursive_mutex gp_lock;

int Connected_units() {
    static const int pn = Db_pnum_of_name("syst_num_of_connected_units");
    return Db_getval(pn);
}

inline void Put16(uint8_t* p, uint32_t v) { p[0] = (uint8_t)v; p[1] = (uint8_t)(v >> 8); }
inline void Put32(uint8_t* p, uint32_t v) { Put16(p, v); Put16(p + 2, v >> 16); }
}  // namespace

int Global_put_record(uint8_t* out, const void* value, int pidx, int n, const int32_t* words) {
    const Parm_def& d = Parm_defs[pidx];
    if (n < 0) n = 0;
    if (n > 4) n = 4;
    int len = 0;
    Put16(out, d.pnum);
    len = 3;
    for (int i = 0; i < n; i++, len += 2) Put16(out + len, (uint32_t)words[i]);
    int code;
    if (d.base_kind == BK_FLOAT) {
        int32_t v;
        std::memcpy(&v, value, 4);
        if (d.elem_size == 4) { code = 15; Put32(out + len, (uint32_t)v); len += 4; }
        else { code = 2; Put16(out + len, (uint32_t)v); len += 2; }
    } else if (d.base_kind == BK_TEXT) {
        const char* t = static_cast<const char*>(value);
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
    if (unit_type == 74 && Connected_units() < 2) return;
    const int32_t words[4] = {w1, w2, w3, w4};
    uint8_t rec[GP_BUF_SIZE + 64];
    const int len = Global_put_record(rec, value, pidx, n, words);
    if (len > GP_BUF_SIZE) {
        Debug_printf("ERROR: Global_put_queue len:%d", len);
        return;
    }
    std::lock_guard<std::recursive_mutex> g(gp_lock);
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
    if (Connected_units() < 2) gp_buf_len = 0;
    if (gp_buf_len == 0) return;
    Task_msg* msg = nullptr;
    while (!Get_buffer(0, &msg)) Task_delay(0, 0, 1);
    std::memset(msg, 0, MSG_HEADER_SIZE);
    msg->type = MSG_TASK;
    msg->aux = 0;
    msg->function_code = 829;
    msg->source = (uint16_t)(this_unit_addr * 256 + DBIF);
    msg->destination = (uint16_t)(this_unit_addr * 256 + DBIF);
    msg->sub_address = 0;
    msg->code = 0;
    msg->flags = 1;   // connection class 0, send priority 1
    msg->answer_code = 2;
    msg->length = gp_buf_len;
    std::memcpy(msg->data, gp_buf, gp_buf_len);
    gp_buf_len = 0;
    g.unlock();
    // Routed, not handled inline: the distribution runs later as a step of DBIF.
    Route_task_msg(msg);
}
