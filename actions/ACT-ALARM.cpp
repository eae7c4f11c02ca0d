// ACT-ALARM.cpp -- write actions of the alarm-log acknowledgement and the alarm configuration:
// trip, test and suspend timers, the alarm channels' stop and state values, the phone, network
// and printer channel counts, and the values forwarded to the other controllers.
#include <cstdio>
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int NUM_ACFG = 500;

// Stops the trip timer of alarm configuration k; slots outside 1..500 (65535 is "none") are
// left alone.
void Stop_trip_timer(int32_t k) {
    if (k >= 1 && k <= NUM_ACFG) Db_putval(ALARM_TIMER_IDLE, DB_PN(acfg_trip_timer), (int)k);
}

int32_t Test_factor() {
    const int32_t u = Db_getval(DB_PN(acfg_test_time_unit));
    return u == 0 ? 1 : u == 1 ? 60 : 3600;
}

void Suspend_timer() {
    int32_t t = Db_getval(DB_PN(acfg_suspend_time_count));
    if (Db_getval(DB_PN(acfg_suspend_time_unit)) == 2) t *= 60;
    Db_putval(t, DB_PN(acfg_suspend_timer));
}

}  // namespace

// Acknowledging an alarm-log entry.  65535 is no acknowledgement: it is refused before anything
// is recorded, so the entry keeps no acknowledge time it never had.
int Act_alog_acknowledge(Db_store_req* r) {
    if (r->new_value == 65535) return VAL;
    const int slot = r->dimlist[DK_ALRMS];
    if (unit_type == 74 && r->new_value != 0) Alarm_reroute_entry(slot);
    Clock_rec now;
    Get_firmware_clock(&now);
    Db_putval((int32_t)Clock_to_secs(&now), DB_PN(alog_secs_acked), slot);
    return AOK;
}

int Act_alog_secs_man_cleared(Db_store_req*) { return AOK; }

int Act_acfg_setpoint(Db_store_req* r) {
    if (r->changed != CHG_SAME) Stop_trip_timer(r->dimlist[DK_ACIDX]);
    return AOK;
}
int Act_acfg_time_count(Db_store_req* r) { return Act_acfg_setpoint(r); }

int Act_acfg_test_sched_time(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(255, DB_PN(acfg_test_sched_lastday));
    return AOK;
}

int Act_acfg_test_select_rate(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t t = r->new_value == 2 ? Db_getval(DB_PN(acfg_test_time_count)) * Test_factor() : ALARM_TIMER_IDLE;
    Db_putval(t, DB_PN(acfg_test_timer));
    return AOK;
}

int Act_acfg_test_time_unit(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 0 && Db_getval(DB_PN(acfg_test_time_count)) < 5) Db_putval(5, DB_PN(acfg_test_time_count));
    Db_putval(Db_getval(DB_PN(acfg_test_time_count)) * Test_factor(), DB_PN(acfg_test_timer));
    return AOK;
}

int Act_acfg_test_time_count(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value < 5 && Db_getval(DB_PN(acfg_test_time_unit)) == 0) return VAL;
    Db_putval(r->new_value * Test_factor(), DB_PN(acfg_test_timer));
    return AOK;
}

int Act_acfg_suspend(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 1) Suspend_timer();
    else Db_putval(ALARM_TIMER_IDLE, DB_PN(acfg_suspend_timer));
    return AOK;
}

int Act_acfg_suspend_time_unit(Db_store_req* r) {
    if (r->changed != CHG_SAME && Db_getval(DB_PN(acfg_suspend)) == 1) Suspend_timer();
    return AOK;
}
int Act_acfg_suspend_time_count(Db_store_req* r) { return Act_acfg_suspend_time_unit(r); }

// Values the other controllers keep too.
int Act_acfg_printer_addr(Db_store_req* r) {
    if (r->changed != CHG_SAME) Send_value_to_nodes(r);
    return AOK;
}
int Act_acfg_action_repeat_dly(Db_store_req* r) { return Act_acfg_printer_addr(r); }
int Act_acfg_email_abbreviated(Db_store_req* r) { return Act_acfg_printer_addr(r); }
int Act_acfg_buzz_led_oab_state(Db_store_req* r) { return Act_acfg_printer_addr(r); }

namespace {
void Clear_phone_schedules(int first, int last) {
    for (int ch = first; ch <= last && ch <= 8; ch++) Db_putval(0, DB_PN(comm_phone_sched_type), ch, ALL);
}
}  // namespace

int Act_acfg_comm_num_phones(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value < r->old_value) Clear_phone_schedules(r->new_value + 1, 3);
    return AOK;
}
int Act_acfg_comm_num_nets(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value < r->old_value) Clear_phone_schedules(r->new_value + 4, 7);
    return AOK;
}
int Act_acfg_comm_use_printer(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Clear_phone_schedules(8, 8);
    return AOK;
}

int Act_acfg_action_stop(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 1 || r->new_value == 2 || r->new_value == 4) {
        Db_putval(99, DB_PN(acfg_action_dur), DIMLIST, r->dimlist);
        Db_putval(1, DB_PN(acfg_action_dur_uom), DIMLIST, r->dimlist);
    }
    return AOK;
}

// The output state of an alarm action is saved per action: the start-up puts it back.
int Act_acfg_action_comp_state(Db_store_req* r) {
    const int save = DB_PN(acfg_action_comp_state_save);
    if (r->changed != CHG_SAME && Db_getval(save, DIMLIST, r->dimlist) != r->new_value)
        Db_putval(r->new_value, save, DIMLIST, r->dimlist);
    return AOK;
}

// An alarm relay carried by this controller has its output point here; a relay moved to another
// controller gives up its output and its enable input.
int Act_acfg_rly_740_addr(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int relay = Act_index(r, 0);
    bool touched = false;
    if (r->new_value == this_74_addr) {
        Db_putval(BP_ALLOCATE, DB_PN(glob_alarm_relay), relay);
        touched = true;
    } else if (r->old_value == this_74_addr) {
        Act_point(false, DB_PN(glob_oab_enable_oi), relay);
        Db_putval(BP_FREE, DB_PN(glob_alarm_relay), relay);
        touched = true;
    }
    if (touched && current_screen.update < 4) current_screen.update = 4;
    return AOK;
}

// ---- Alarm action channels -------------------------------------------------------------------------

namespace {
constexpr int RELAY_CHANNELS = 10, RELAY_NONE = 10;

// A phrase with its "%d" replaced by the number (the phrase text is never used as a format).
void Numbered_phrase(char* out, int size, unsigned phrase, int number) {
    const char* p = Get_phrase(phrase);
    const char* at = std::strstr(p, "%d");
    if (!at) {
        std::snprintf(out, size, "%s", p);
        return;
    }
    std::snprintf(out, size, "%.*s%d%s", (int)(at - p), p, number, at + 2);
}

// The use text of a channel that is not an alarm relay: its phrase, numbered for the phones and
// the network connections.
void Channel_phrase_text(char* out, int size, int channel) {
    switch (channel) {
    case 11: std::snprintf(out, size, "%s", Get_phrase(FPH_Front_LED)); break;
    case 12: std::snprintf(out, size, "%s", Get_phrase(FPH_Buzzer)); break;
    case 20: std::snprintf(out, size, "%s", Get_phrase(FPH_Printer)); break;
    case 21: std::snprintf(out, size, "%s", Get_phrase(FPH_Int_relay)); break;
    default:
        if (channel >= 13 && channel <= 15) Numbered_phrase(out, size, FPH_Phone_PCT_d, channel - 12);
        else if (channel >= 16 && channel <= 19) Numbered_phrase(out, size, FPH_Network_PCT_d, channel - 15);
        else out[0] = 0;
        break;
    }
}
}  // namespace

// Which alarm actions use a channel: a channel taken into use gets its relay point (alarm relays,
// carried by this controller) and its use text; a channel no action uses any more gives them up
// and its timing back to none.
int Act_acfg_action_sel(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ch = r->dimlist[DK_AACMP];
    if (ch < 1 || ch > 21) return AOK;
    const int n = Alarm_action_channel_count(ch);
    char text[32] = "";
    if (r->old_value == 0 && n == 1) {
        if (ch <= RELAY_CHANNELS) {
            Db_putval(BP_ALLOCATE, DB_PN(glob_alarm_relay), ch);
            // The relay belongs to this unit; only units 0..9 can own one (10 marks none).
            if (this_74_addr < RELAY_NONE && Db_getval(DB_PN(acfg_rly_740_addr), ch) != this_74_addr)
                Db_putval(this_74_addr, DB_PN(acfg_rly_740_addr), ch);
            if (Db_getval(DB_PN(glob_alarm_relay), ch) != 0) Db_gets(text, DB_PN(digi_name), DB_PN(glob_alarm_relay), ch);
        } else {
            Channel_phrase_text(text, sizeof text, ch);
            if (ch >= 13 && ch <= 20) {
                char name[32] = "";
                Db_gets(name, DB_PN(comm_phone_name), ch - 12);
                if (name[0] == 0) Db_puts(text, DB_PN(comm_phone_name), ch - 12);
            }
        }
        Db_puts(text, DB_PN(acfg_action_use), ch);
        Db_putval(2, DB_PN(acfg_action_stop), ch);
    } else if (n == 0) {
        if (ch <= RELAY_CHANNELS) {
            if (Db_getval(DB_PN(glob_alarm_relay), ch) != 0) Db_putval(BP_FREE, DB_PN(glob_alarm_relay), ch);
            Db_putval(RELAY_NONE, DB_PN(acfg_rly_740_addr), ch);
        }
        Db_puts("", DB_PN(acfg_action_use), ch);
        for (int p : {DB_PN(acfg_action_dly), DB_PN(acfg_action_dly_uom), DB_PN(acfg_action_dur), DB_PN(acfg_action_dur_uom),
                      DB_PN(acfg_action_stop)})
            Db_putval(0, p, ch);
        if (ch >= 13 && ch <= 20) Db_putval(0, DB_PN(comm_phone_dial_cleared), ch - 12);
    }
    if (n <= 1 && current_screen.update < 4) current_screen.update = 4;
    return AOK;
}
