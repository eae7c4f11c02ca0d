// ACT-NET.cpp -- write actions of the site hours, the modem and the network settings: opening
// hours must open before they close, network addresses and masks that do not parse are marked
// with their error text, and the host-network switches keep their dependants consistent.
#include <cstdio>
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"

namespace {

const char* Act_text_of(const Db_store_req* r) { return r->new_text ? r->new_text : r->new_area; }

// A dotted IPv4 address of exactly four numbers 0..255; the address in host order.
bool Parse_ipv4(const char* t, uint32_t* addr) {
    int dots = 0;
    for (const char* p = t; *p; p++)
        if (*p == '.') dots++;
    if (dots != 3) return false;
    unsigned a[4];
    char tail;
    if (std::sscanf(t, " %u.%u.%u.%u %c", &a[0], &a[1], &a[2], &a[3], &tail) != 4) return false;
    for (unsigned v : a)
        if (v > 255) return false;
    *addr = (a[0] << 24) | (a[1] << 16) | (a[2] << 8) | a[3];
    return true;
}

// Replaces the stored text by the error text (the write itself is accepted).
void Mark_error(Db_store_req* r, const char* error_text) {
    const char* t = Act_text_of(r);
    if (std::strcmp(t, error_text) == 0 || std::strcmp(t, "ERROR") == 0) return;
    Db_puts(error_text, r->pnum);
}

int Address_check(Db_store_req* r, const char* error_text) {
    if (r->changed == CHG_SAME || Is_blank_text(Act_text_of(r))) return AOK;
    uint32_t a;
    if (!Parse_ipv4(Act_text_of(r), &a)) Mark_error(r, error_text);
    return AOK;
}

}  // namespace

int Act_ethe_master_ip_addr(Db_store_req* r) { return Address_check(r, "Error Address"); }
int Act_ethe_slave_ip_addr(Db_store_req* r) { return Address_check(r, "Error Address"); }
int Act_ethe_internet_ip_addr(Db_store_req* r) { return Address_check(r, "Error Address"); }
int Act_ethe_default_gateway(Db_store_req* r) { return Address_check(r, "Error Gateway"); }

// A mask is ones followed by zeros from the top: bit 0 set, or a clear bit above the lowest set
// bit, marks it as an error.
int Act_ethe_network_mask(Db_store_req* r) {
    if (r->changed == CHG_SAME || Is_blank_text(Act_text_of(r))) return AOK;
    uint32_t m;
    if (!Parse_ipv4(Act_text_of(r), &m)) {
        Mark_error(r, "Error Netmask");
        return AOK;
    }
    bool bad = (m & 1) != 0, seen = false;
    for (int b = 0; b < 32 && !bad; b++) {
        const bool set = (m >> b) & 1;
        if (set) seen = true;
        else if (seen) bad = true;
    }
    if (bad) Mark_error(r, "Error Netmask");
    return AOK;
}

int Act_ethe_using_dns(Db_store_req* r) {
    if (r->new_value == 0) {
        Db_putval(0, DB_PN(ethe_ntp_server_by_name));
        Db_putval(0, DB_PN(acfg_email_srv_byname));
    }
    return AOK;
}

int Act_ethe_use_internet(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Db_putval(0, DB_PN(ethe_enable_host_network));
    return AOK;
}

int Act_ethe_enable_host_network(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) {
        Db_putval(1, DB_PN(ethe_master));
        Db_putval(1, DB_PN(alms_host_cnt_physical));
    }
    return AOK;
}

int Act_ethe_preferred_hostname(Db_store_req* r) {
    if (r->new_value != 0) return AOK;
    Db_puts("", Db_getval(DB_PN(ethe_master)) ? DB_PN(ethe_master_name) : DB_PN(ethe_slave_name));
    return AOK;
}

int Act_comm_modem_brand(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(r->new_value == 7 ? 7 : 6, DB_PN(comm_uart_baud));
    return AOK;
}

// Opening hours of a day: the store opens before it closes (0 = no closing time).
int Act_syst_building_hours_open(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t closed = Db_getval(DB_PN(syst_building_hours_closed), DIMLIST, r->dimlist);
    if (closed != 0 && r->new_value >= closed) return VAL;
    Send_value_to_nodes(r);
    return AOK;
}

int Act_syst_building_hours_closed(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value != 0 && Db_getval(DB_PN(syst_building_hours_open), DIMLIST, r->dimlist) >= r->new_value) return VAL;
    Send_value_to_nodes(r);
    return AOK;
}

namespace {
void (*reminder_box)(unsigned phrase) = nullptr;
void (*window_title)() = nullptr;
}  // namespace

void Act_set_reminder_box(void (*box)(unsigned phrase)) { reminder_box = box; }
void Act_set_window_title(void (*retitle)()) { window_title = retitle; }
void Act_retitle_window() {
    if (window_title) window_title();
}

// A holiday switched on is reminded to be put into a lighting schedule; the other controllers
// keep the setting too.
int Act_syst_hol_config(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value > r->old_value && reminder_box) reminder_box(MPH_P4145);
    Send_value_to_nodes(r);
    return AOK;
}
// The store's ids: the remote users are told, then the other controllers take them.
int Act_syst_store_id1(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Announce_identity_change(r);
    Send_value_to_nodes(r);
    return AOK;
}
int Act_syst_store_id2(Db_store_req* r) { return Act_syst_store_id1(r); }
// The store's name also titles the shell's window.
int Act_syst_store_name(Db_store_req* r) {
    if (r->changed != CHG_SAME) Act_retitle_window();
    return Act_syst_store_id1(r);
}
int Act_syst_software_time(Db_store_req*) { return AOK; }

// Settings the other controllers keep too: a changed element is forwarded, nothing else.
int Act_send_to_nodes(Db_store_req* r) {
    if (r->changed != CHG_SAME) Send_value_to_nodes(r);
    return AOK;
}
// Serial line settings are read when the line is opened: storing them is all there is to do.
int Act_comm_line_setting(Db_store_req*) { return AOK; }

// The first section of a node's description is the node's name.
int Act_octl_description(Db_store_req* r) {
    const int sect = r->dimlist[DK_SECT] ? r->dimlist[DK_SECT] : 1;   // a node's row starts with section 1
    if (r->changed == CHG_SAME || sect != 1) return AOK;
    Db_puts(r->new_text ? r->new_text : r->new_area, DB_PN(octl_name), BPINDEX, r->dimlist[DK_OCTL]);
    return AOK;
}

// Legacy I/O type (0 Vqcess, 1 ZOZ, 2 VURID): the local board points of the old type must all be
// released first; the refusal names the count on the message line.
int Act_ecio_legacy_iotype(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    int in_use = 0;
    for (int kind = 0; kind <= 3; kind++)
        for (int a = 1; a <= 199; a++) in_use += Db_getval(DB_PN(dbsy_point_count), 1, kind + 1, a);
    if (in_use > 0) {
        const unsigned phrase = r->old_value == 0 ? 4005u : r->old_value == 2 ? 4006u : 4007u;
        char text[64];
        std::snprintf(text, sizeof text, Get_phrase(phrase), in_use);
        Show_message(text);
        Set_message_timeout(5);
        return VAL;
    }
    if (r->new_value == 1) Db_putval(0, DB_PN(dbsy_bp_iotyp));
    return AOK;
}
