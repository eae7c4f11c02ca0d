// write_digi_op, set_zone_override, set_hvac_service, read_hvac_service and write_lighting_zone
// through the request path: the modes, states, names and schedules written, the transition rules, the audit lines, the
// refused values and the request errors.
#include "xml_fixture.h"

namespace {
// Credential attributes of the user allowed to write. The text is joined straight after a closing
// quote, so it has to bring its own leading blank.
const std::string& Super = Test_super;

// Relay output 12-0.3 is point 4, on/off input 12-0.5 point 2, sensor input 12-0.4 point 3; relay 1
// of zone 1 is the relay; one HVAC unit.
class XmlOverride : public XmlWriteTest {
 protected:
  // The base fixture goes first, since the points, names and values below are written into the
  // database it prepares. Derived fixtures call this again in the middle of a test to get back to
  // the same state.
  void SetUp() override {
    XmlWriteTest::SetUp();
    // In each entry the first number is the kind (1 relay, 0 input, 2 sensor), then come node, mod
    // and point. The last is one less than the database point number: 3 gives point 4, 1 gives
    // point 2 and 2 gives point 3.
    Place_points({{1, 12, 0, 3, 3}, {0, 12, 0, 5, 1}, {2, 12, 0, 4, 2}});
    Db_puts("Case Lights", digi_name, BPINDEX, 4);
    Db_putval(1, dbsy_node_status, 2, 12);  // the relay's board answers
    // Two zones make index 3 the first one out of range in the error tests.
    Db_putval(2, lite_num_of_zones);
    // Slot 1 of zone 1 refers to database point 4. Slot 2 is left unset, which ZoneRequestErrors
    // relies on for its refused relay.
    Db_putval(4, lite_zone_relays, 1, 1);
    // Status 1 is Auto-Off, the state the audit lines name as the starting point.
    Db_putval(1, lite_zone_status, 1);
    // A single unit makes ahindex 2 invalid here; HvacServiceRead raises the count for its own
    // needs.
    Db_putval(1, hvac_num_of_ahu);
    Db_puts("Supply Air", anlg_name, BPINDEX, 3);
  }
  // Sends one set_zone_override as the authorized user and returns the reply text. The attributes
  // are appended as given, so they must start with a blank.
  static std::string zone(const std::string& attrs) {
    return Reply_body("<cmd action=\"set_zone_override\"" + Super + attrs + "/>");
  }
};

// One request mixes good and bad items, and the reply carries error 0 with the refusals on the
// items themselves. Mode 4 and the unplaced point 9 both give error 2, and the items after them
// are still carried out.
TEST_F(XmlOverride, DigitalPointModes) {
  EXPECT_EQ(Reply_body("<cmd action=\"write_digi_op\"" + Super +
                       "><relays><relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"4\"/>"
                       "<relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"2\"/>"
                       "<relay node=\"12\" mod=\"0\" point=\"9\" op_mode=\"2\"/></relays>"
                       "<inputs><input node=\"12\" mod=\"0\" point=\"5\" op_mode=\"3\"/></inputs></cmd>"),
            Decl + "<resp action=\"write_digi_op\" error=\"0\"><relays>"
                   "<relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"4\" error=\"2\"></relay>"
                   "<relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"2\">Manual On</relay>"
                   "<relay node=\"12\" mod=\"0\" point=\"9\" op_mode=\"2\" error=\"2\"></relay></relays>"
                   "<inputs><input node=\"12\" mod=\"0\" point=\"5\" op_mode=\"3\">Manual Off</input></inputs></resp>");
  // Both manual modes store override status 2, and the current value tells them apart: op_mode 2
  // on the relay leaves 2 and 1, op_mode 3 on the input leaves 2 and 0.
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), 1);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 2), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 2), 0);
  EXPECT_NE(diag().find("Case Lights(via Web/XML) Digital Manual On To Manual On"), std::string::npos) << diag();
  // Back to automatic with the value off.
  Reply_body("<cmd action=\"write_digi_op\"" + Super +
             "><relays><relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"1\"/></relays></cmd>");
  // op_mode 1 clears the override and also drops the value from 1 to 0. The status 0 written
  // through set_hvac_service differs, as it keeps the value.
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 0);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), 0);
}

TEST_F(XmlOverride, DigitalPointRequestErrors) {
  // The first two requests are refused whole and get a bare error reply. The third is accepted as
  // a request, so its error 2 sits on the item and the outer error stays 0.
  struct Case {
    std::string request, reply;
  } cases[] = {
      {"<cmd action=\"write_digi_op\"" + Super + "><inputs/></cmd>", "<resp error=\"10\">Error in Data Access</resp>"},
      {"<cmd action=\"write_digi_op\"" + Test_alarms_user + "><relays><relay node=\"12\" mod=\"0\" point=\"3\" "
       "op_mode=\"2\"/></relays></cmd>",
       "<resp error=\"15\">Error in User Authorization</resp>"},
      // A stray relay inside inputs has no point kind there.
      {"<cmd action=\"write_digi_op\"" + Super + "><inputs><relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"2\"/>"
       "</inputs></cmd>",
       "<resp action=\"write_digi_op\" error=\"0\"><inputs><relay node=\"12\" mod=\"0\" point=\"3\" op_mode=\"2\" "
       "error=\"2\"></relay></inputs></resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reply_body(c.request), Decl + c.reply) << c.request;
  // One check after the loop covers the three requests, because nothing is reset between them. Two
  // of them name the real address of point 4, so a write that slipped through would show here.
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 0);
}

// The requested state and the stored status use different numbers. State 1 is stored as 2 (Manual
// On), state 2 as 3 (Manual Off), state 3 as 9 (Timed On), while state 0 ends in one of the
// automatic values 0 or 1.
TEST_F(XmlOverride, ZoneTransitions) {
  struct Case {
    // current is put into the database before the request, and state is what the request asks for.
    int current, state;
    const char* status;
    // The status expected afterwards. From Manual Off (3), state 0 gives Auto-Off (1); from 6 it
    // gives Auto-On (0).
    int stored;
    // A null line means that the request must leave no audit record, which goes with the rows
    // answered as unchanged.
    const char* line;
  } cases[] = {
      {1, 0, "Status Unchanged", 1, nullptr},
      {1, 1, "Status Changed", 2, "From Auto-Off To Manual On"},
      {2, 1, "Status Unchanged", 2, nullptr},
      {2, 2, "Status Changed", 3, "From Manual On To Manual Off"},
      {3, 0, "Status Changed", 1, "From Manual Off To Auto-Off"},
      {0, 0, "Status Changed", 0, "From Auto-On To Auto-On"},
      {9, 2, "Status Changed", 3, "From Timed On To Manual Off"},
      {6, 0, "Status Changed", 0, "From Auto-On To Auto-On"},  // an override state goes back to automatic
  };
  for (const Case& c : cases) {
    // The audit text accumulates over requests. Without the clear, a line from an earlier row
    // could satisfy the search or spoil the check for no line.
    diag().clear();
    // The status is set directly, so a row does not depend on what the row before it stored.
    Db_putval(c.current, lite_zone_status, 1);
    const std::string r = zone(" index=\"1\" state=\"" + std::to_string(c.state) + "\"");
    EXPECT_NE(r.find(std::string("<status>") + c.status + "</status>"), std::string::npos) << c.current << "\n" << r;
    EXPECT_EQ(Db_getval(lite_zone_status, 1), c.stored) << c.current << " " << c.state;
    // The text "(user" serves as the mark of an audit record, so its absence shows that nothing
    // was logged, whatever other output was collected.
    if (c.line) EXPECT_NE(diag().find(c.line), std::string::npos) << c.line << "\n" << diag();
    else EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
  }
  // Timed on, also again from timed on.
  Db_putval(9, lite_zone_status, 1);
  // Unit 2 with time 2 is logged as 2hr. The zone is already timed on, so this also shows that a
  // repeated timed request is written again and not answered as unchanged.
  zone(" index=\"1\" state=\"3\" time=\"2\" units=\"2\"");
  EXPECT_EQ(Db_getval(lite_zone_status, 1), 9);
  EXPECT_EQ(Db_getval(lite_timed_on_unit, 1), 2);
  // Count and unit are kept as sent: the 2 hours stay 2 with unit 2 and are not converted into a
  // smaller unit.
  EXPECT_EQ(Db_getval(lite_timed_on_count, 1), 2);
  EXPECT_NE(diag().find("From Timed On To Timed On 2hr"), std::string::npos) << diag();
}

// With a relay number the override goes to the digital point behind that slot, and the audit line
// carries the point's name. The steps build on each other: manual on, back to automatic, then
// automatic again with nothing to do.
TEST_F(XmlOverride, ZoneRelay) {
  EXPECT_NE(zone(" index=\"1\" relay=\"1\" state=\"1\"").find("<status>Status Changed</status>"), std::string::npos);
  // State 1 on the relay leaves the same pair as op_mode 2 of write_digi_op, status 2 with value
  // 1.
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), 1);
  EXPECT_NE(diag().find("Case Lights(via Web/XML) From Auto-Off To Manual On"), std::string::npos) << diag();
  EXPECT_NE(zone(" index=\"1\" relay=\"1\" state=\"0\"").find("<status>Status Changed</status>"), std::string::npos);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 0);
  // Automatic already: nothing to write.
  EXPECT_NE(zone(" index=\"1\" relay=\"1\" state=\"0\"").find("<status>Status Unchanged</status>"), std::string::npos);
  // relay "0" is the zone itself.
  zone(" index=\"1\" relay=\"0\" state=\"2\"");
  // State 2 is stored as zone status 3, Manual Off, which shows that relay 0 reached the zone and
  // not slot 1.
  EXPECT_EQ(Db_getval(lite_zone_status, 1), 3);
  // The relay's board does not answer.
  Db_putval(0, dbsy_node_status, 2, 12);
  // The same request succeeded at the start of this test. With node status 0 for the relay's board
  // it is refused as a whole, with no status element in the reply.
  EXPECT_EQ(zone(" index=\"1\" relay=\"1\" state=\"1\""), Decl + "<resp error=\"63\">Error: Node is Offline</resp>");
}

TEST_F(XmlOverride, ZoneRequestErrors) {
  // Where two things are missing, the row also fixes the order of the checks: a request without
  // index and state answers 64 for the index, not 11 for the state.
  struct Case {
    std::string attrs;
    // In these rows 64 is a missing index and 65 one out of range, 3 a bad state, 2 a missing or
    // unknown unit, 29 a time of 0 or 1000, and 66 timed on asked for a single relay. State 259 is
    // there because its low byte is 3, a valid state.
    int code;
  } cases[] = {
      {" state=\"1\"", 64},
      {"", 64},
      {" index=\"1\"", 11},
      {" index=\"3\" state=\"1\"", 65},
      {" index=\"0\" state=\"1\"", 65},
      {" index=\"257\" state=\"1\"", 65},  // never wrapped to zone 1
      {" index=\"1\" state=\"4\"", 3},
      {" index=\"1\" state=\"259\"", 3},
      {" index=\"1\" state=\"3\" time=\"5\"", 2},
      {" index=\"1\" state=\"3\" time=\"0\" units=\"1\"", 29},
      {" index=\"1\" state=\"3\" time=\"1000\" units=\"1\"", 29},
      {" index=\"1\" state=\"3\" time=\"5\" units=\"3\"", 2},
      {" index=\"1\" relay=\"1\" state=\"3\"", 66},
      {" index=\"1\" relay=\"7\" state=\"1\"", 11},
      {" index=\"1\" relay=\"2\" state=\"1\"", 11},  // a slot without a relay point
  };
  for (const Case& c : cases) {
    const std::string r = zone(c.attrs);
    // The search covers the opening tag with its code, so the rows do not depend on the wording of
    // the message.
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.attrs << "\n" << r;
  }
  // This request would be valid for the other user, so the refusal can come from the authorization
  // alone.
  EXPECT_EQ(Reply_body("<cmd action=\"set_zone_override\"" + Test_alarms_user + " index=\"1\" state=\"1\"/>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  // The zone still has the status from SetUp after the whole table, and the next line checks that
  // no refused request was logged.
  EXPECT_EQ(Db_getval(lite_zone_status, 1), 1);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// Here an id is the database point number, not a board address as in write_digi_op. Refusals stay
// with their items: 11 for a missing status or value, 39 for an id that cannot be used.
TEST_F(XmlOverride, HvacServiceItems) {
  // Id 260 is in the list because its low byte is 4. If the number were cut to a byte, it would
  // hit the real relay instead of giving 39.
  const std::string items =
      "<relays><relay id=\"4\" status=\"1\"/><relay id=\"4\"/><relay id=\"9\" status=\"1\"/>"
      "<relay id=\"260\" status=\"1\"/></relays>"
      "<inputs><input id=\"2\" status=\"2\"/></inputs>"
      "<sensors><sensor id=\"3\" status=\"1\" value=\"20.0\"/><sensor id=\"3\" status=\"1\"/></sensors>";
  const std::string r = Reply_body("<cmd action=\"set_hvac_service\" ahindex=\"1\" units=\"S\"" + Super + ">" + items + "</cmd>");
  // The reply is checked in pieces that each keep neighbouring items together, so a result
  // attached to the wrong item would be noticed.
  for (const char* part : {"<relay id=\"4\" status=\"1\" error=\"0\"></relay><relay id=\"4\" error=\"11\"></relay>",
                           "<relay id=\"9\" status=\"1\" error=\"39\"></relay><relay id=\"260\" status=\"1\" error=\"39\">",
                           "<input id=\"2\" status=\"2\" error=\"0\"></input>",
                           "<sensor id=\"3\" status=\"1\" value=\"20.0\" error=\"0\"></sensor>"
                           "<sensor id=\"3\" status=\"1\" error=\"11\"></sensor>"})
    EXPECT_NE(r.find(part), std::string::npos) << part << "\n" << r;
  // Status 1 is manual on and status 2 manual off. Both store override status 2, with value 1 for
  // the relay and 0 for the input.
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), 1);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 2), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 2), 0);
  // 20.0 degrees C in a metric request is stored as 68.0 F, and the record shows the stored value.
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 3), 2);
  // 20.0 * 1.8 + 32 = 68.0. The tolerance leaves room for rounding in the stored value.
  EXPECT_NEAR(Db_getfval(anlg_current_value, BPINDEX, 3), 68.0, 0.05);
  EXPECT_NE(diag().find("Case Lights(via Web/XML) Change Config To Manual On"), std::string::npos) << diag();
  // The two blanks before 68.0 belong to the text searched for, so a change in the number's format
  // breaks this check.
  EXPECT_NE(diag().find("Supply Air(via Web/XML) Change Config To Manual Manual Value  68.0"), std::string::npos)
      << diag();
  // Back to automatic: the relay keeps its value, the sensor takes a calibration offset (a
  // difference: 1.0 C is 1.8 F).
  Reply_body("<cmd action=\"set_hvac_service\" ahindex=\"1\" units=\"S\"" + Super +
             "><relays><relay id=\"4\" status=\"0\"/></relays><sensors><sensor id=\"3\" status=\"0\" value=\"1.0\"/>"
             "</sensors></cmd>");
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 0);
  // The value stays 1 although the override is gone.
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, 4), 1);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 3), 0);
  // An offset is scaled without adding 32. Treated as a temperature, 1.0 would become 33.8 instead
  // of 1.8.
  EXPECT_NEAR(Db_getfval(anlg_calibration, BPINDEX, 3), 1.8, 0.05);
}

TEST_F(XmlOverride, HvacServiceRequestErrors) {
  // The same valid item goes with each refused request, so the final check on point 4 proves that
  // the refusal comes before any item is carried out.
  const std::string item = "<relays><relay id=\"4\" status=\"1\"/></relays>";
  // The last row sends no credentials and gets the same answer as the row with the user who lacks
  // the right.
  struct Case {
    std::string attrs, reply;
  } cases[] = {
      {Super, "<resp error=\"64\">Error: Missing index</resp>"},
      {Super + " ahindex=\"2\"", "<resp error=\"65\">Error: Invalid index</resp>"},
      {" ahindex=\"1\"" + Test_alarms_user, "<resp error=\"15\">Error in User Authorization</resp>"},
      {" ahindex=\"1\"", "<resp error=\"15\">Error in User Authorization</resp>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reply_body("<cmd action=\"set_hvac_service\"" + c.attrs + ">" + item + "</cmd>"), Decl + c.reply) << c.attrs;
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, 4), 0);
}
}  // namespace

namespace {
// Zone 1 has two schedules: schedule 1 standard 06:00-22:00 on weekdays, no holidays.
class XmlZoneWrite : public XmlOverride {
 protected:
  // Puts back the count, type, times, days and name type that the tests below look at. The table
  // tests call it again before each row, so a value that a new row changes and checks has to be
  // restored here too.
  void SetUp() override {
    XmlOverride::SetUp();
    // With name type 0 the zone's name comes from a text list, and a refused rename must leave
    // this 0 in place.
    Db_putval(0, lite_zone_name_type, 1);
    Db_putval(2, lite_num_of_scheds, 1);
    for (int s = 1; s <= 2; s++) {
      // The stored type is 10 plus the sch_type of a request: 10 is Standard, 11 Relative.
      Db_putval(10, lite_sched_type, 1, s);
      // Times are decimal hhmm numbers, so 600 is 06:00 and 2200 is 22:00.
      Db_putval(600, lite_sched_ontime, 1, s);
      Db_putval(2200, lite_sched_offtime, 1, s);
      // Bit 0 is Sunday and bit 6 Saturday, so 0x3e sets bits 1 to 5, Monday to Friday.
      Db_putval(0x3e, lite_sched_days, 1, s);
      Db_putval(0, lite_sched_hdays, 1, s);
    }
    // This comes last so that the audit checks see just what the request under test writes,
    // without output left from the setup or an earlier row.
    diag().clear();
  }
  // The user's attributes come before the others. An empty user sends the request without
  // credentials, which the error table needs.
  static std::string write(const std::string& attrs, const std::string& body, const std::string& user = Super) {
    return Reply_body("<cmd action=\"write_lighting_zone\"" + user + attrs + ">" + body + "</cmd>");
  }
  // Builds the expected reply of an accepted request. The attributes must include the error
  // attribute, as the caller decides where it stands.
  static std::string resp(const std::string& attrs, const std::string& body) {
    return Decl + "<resp action=\"write_lighting_zone\"" + attrs + ">" + body + "</resp>";
  }
  // Fetches the phrase for value v of a text list, so that the expected audit line need not repeat
  // the phrase itself. The returned string is a copy and outlives the local buffer.
  static std::string list_text(int list, int v) {
    char t[Xml_text_max];
    Xml_list_text(list, v, t, sizeof t);
    return t;
  }
};

TEST_F(XmlZoneWrite, NameCountAndSchedule) {
  // The name the zone shows under name type 0, needed for the From part of the audit line.
  const std::string old_name = list_text(4344, 0);
  // The request sets the name, the count and one schedule together. Error 0 appears on the
  // response, the schedule and each child, which tells that every part was carried out.
  EXPECT_EQ(write(" index=\"1\" name=\"Sales Floor\" num_scheds=\"3\"",
                  "<schedule index=\"2\" sch_type=\"1\"><start>-30</start><stop>115</stop>"
                  "<weekdays>SA</weekdays><holidays>18</holidays></schedule>"),
            resp(" index=\"1\" name=\"Sales Floor\" num_scheds=\"3\" error=\"0\"",
                 "<schedule index=\"2\" sch_type=\"1\" error=\"0\"><start error=\"0\">-30</start>"
                 "<stop error=\"0\">115</stop><weekdays error=\"0\">SA</weekdays>"
                 "<holidays error=\"0\">18</holidays></schedule>"));
  char t[DB_REQ_TEXT];
  Db_gets(t, lite_zone_edited_name, 1);
  EXPECT_STREQ(t, "Sales Floor");
  EXPECT_EQ(Db_getval(lite_num_of_scheds, 1), 3);
  // sch_type 1 gives 10 + 1 = 11. In a relative schedule the times are signed offsets: -30 is half
  // an hour before and 115 is one hour fifteen after.
  EXPECT_EQ(Db_getval(lite_sched_type, 1, 2), 11);
  EXPECT_EQ(Db_getval(lite_sched_ontime, 1, 2), -30);
  EXPECT_EQ(Db_getval(lite_sched_offtime, 1, 2), 115);
  // S is bit 0 and A is bit 6: 0x01 + 0x40 = 0x41.
  EXPECT_EQ(Db_getval(lite_sched_days, 1, 2), 0x41);
  // Holiday digits count from 1, so 1 is bit 0 and 8 is bit 7: 0x01 + 0x80 = 0x81.
  EXPECT_EQ(Db_getval(lite_sched_hdays, 1, 2), 0x81);
  EXPECT_EQ(Db_getval(lite_sched_ontime, 1, 1), 600);  // the other schedule is untouched
  // One audit line per item, under "Lighting Zones" and the requesting user.
  const std::string& d = diag();
  // The elements must all be std::string, because the braced list takes its type from them and a
  // plain literal beside the first element would not compile.
  for (const std::string& line :
       {"Lighting Zones(via Web/XML) Zone name From " + old_name + " To Sales Floor",
        std::string("Num of schedules From 2 To 3"), std::string("Lighting Schedules From Standard To Relative"),
        // The type change has reset the schedule's times before they are written.
        std::string("Start time From 0 To -30"), std::string("End Time From 0 To 115"),
        std::string("Days From -MTWRF- To SA"), std::string("Holidays From -------- To 18")})
    EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d;
  EXPECT_NE(d.find("(user 1-1)"), std::string::npos) << d;
  // Read back through the zone detail: the new name and the relative schedule.
  const std::string r = Reply_body("<cmd action=\"read_lighting_zone\" index=\"1\"/>");
  EXPECT_NE(r.find("Sales Floor"), std::string::npos) << r;
  // The read turns the stored numbers back into text: -30 becomes -00:30, 115 becomes +01:15, and
  // cleared day and holiday bits show as dashes in their places.
  EXPECT_NE(r.find("<schedule type=\"Relative\" index=\"2\"><on>-00:30</on><off>+01:15</off><days>S-----A</days>"
                   "<holidays>1------8</holidays></schedule>"),
            std::string::npos)
      << r;
}

TEST_F(XmlZoneWrite, ScheduleElementResults) {
  // A child echoed without an error attribute was not reached. The schedule element gets one of
  // its own for a bad index or type and for a type change, not for a fault in a child.
  struct Case {
    std::string body, reply;
    // The values expected in schedule 1, whichever schedule the body names. For index 0, 3 and 9
    // they show that the refused element did not spill over into schedule 1.
    int32_t on, off, days, type;
  } cases[] = {
      // Schedule 3 is beyond the count the zone had before the request.
      {"<schedule index=\"3\"><start>100</start></schedule>", "<schedule index=\"3\" error=\"65\"><start>100</start></schedule>",
       600, 2200, 0x3e, 10},
      {"<schedule><start>100</start></schedule>", "<schedule error=\"64\"><start>100</start></schedule>", 600, 2200,
       0x3e, 10},
      {"<schedule index=\"0\"/>", "<schedule index=\"0\" error=\"65\"></schedule>", 600, 2200, 0x3e, 10},
      {"<schedule index=\"1\" sch_type=\"2\"><start>100</start></schedule>",
       "<schedule index=\"1\" sch_type=\"2\" error=\"11\"><start>100</start></schedule>", 600, 2200, 0x3e, 10},
      // A bad start ends the schedule: its stop and days are not read.
      {"<schedule index=\"1\"><start>2400</start><stop>100</stop><weekdays>S</weekdays></schedule>",
       "<schedule index=\"1\"><start error=\"11\">2400</start><stop>100</stop><weekdays>S</weekdays></schedule>", 600,
       2200, 0x3e, 10},
      {"<schedule index=\"1\"><start>1275</start></schedule>",
       "<schedule index=\"1\"><start error=\"11\">1275</start></schedule>", 600, 2200, 0x3e, 10},
      {"<schedule index=\"1\"><start>-2360</start></schedule>",
       "<schedule index=\"1\"><start error=\"11\">-2360</start></schedule>", 600, 2200, 0x3e, 10},
      {"<schedule index=\"1\"><start>7am</start></schedule>",
       "<schedule index=\"1\"><start error=\"11\">7am</start></schedule>", 600, 2200, 0x3e, 10},
      // The same type again is no change; unchanged times are still written.
      {"<schedule index=\"1\" sch_type=\"0\"><start>600</start><stop>-2359</stop></schedule>",
       "<schedule index=\"1\" sch_type=\"0\"><start error=\"0\">600</start><stop error=\"0\">-2359</stop></schedule>",
       600, -2359, 0x3e, 10},
      {"<schedule index=\"1\"><weekdays>MM</weekdays></schedule>",
       "<schedule index=\"1\"><weekdays error=\"11\">MM</weekdays></schedule>", 600, 2200, 0x3e, 10},
      {"<schedule index=\"1\"><weekdays>xyz</weekdays></schedule>",
       "<schedule index=\"1\"><weekdays error=\"0\">xyz</weekdays></schedule>", 600, 2200, 0, 10},
      // A later schedule is still processed after a refused one; a new type resets the times.
      {"<schedule index=\"9\"/><schedule index=\"1\" sch_type=\"1\"/>",
       "<schedule index=\"9\" error=\"65\"></schedule><schedule index=\"1\" sch_type=\"1\" error=\"0\"></schedule>", 0,
       0, 0x3e, 11},
  };
  for (const Case& c : cases) {
    // Rows change times, days and type, so each one starts from the fresh schedules.
    SetUp();
    // The response itself has error 0 in every row, since a refused schedule or child does not
    // fail the request.
    EXPECT_EQ(write(" index=\"1\"", c.body), resp(" index=\"1\" error=\"0\"", c.reply)) << c.body;
    EXPECT_EQ(Db_getval(lite_sched_ontime, 1, 1), c.on) << c.body;
    EXPECT_EQ(Db_getval(lite_sched_offtime, 1, 1), c.off) << c.body;
    // Days are replaced, not merged: xyz names no day and stores 0, whereas the repeated letter in
    // MM is refused and leaves 0x3e.
    EXPECT_EQ(Db_getval(lite_sched_days, 1, 1), c.days) << c.body;
    EXPECT_EQ(Db_getval(lite_sched_type, 1, 1), c.type) << c.body;
    EXPECT_EQ(Db_getval(lite_num_of_scheds, 1), 2) << c.body;
  }
}

TEST_F(XmlZoneWrite, RequestErrorsChangeNothing) {
  // Each row is a refusal of the whole request, so the reply is the bare error without the echoed
  // attributes or schedules.
  struct Case {
    std::string user, attrs, reply;
  } cases[] = {
      {Test_alarms_user, " index=\"1\" num_scheds=\"1\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      {"", " index=\"1\" num_scheds=\"1\"", "<resp error=\"15\">Error in User Authorization</resp>"},
      {Super, " num_scheds=\"1\"", "<resp error=\"64\">Error: Missing index</resp>"},
      {Super, " index=\"0\" num_scheds=\"1\"", "<resp error=\"65\">Error: Invalid index</resp>"},
      {Super, " index=\"3\" num_scheds=\"1\"", "<resp error=\"65\">Error: Invalid index</resp>"},
      // A count the database refuses ends the request before any schedule.
      {Super, " index=\"1\" num_scheds=\"9\"", "<resp error=\"2\">Error in XML Attributes</resp>"},
      {Super, " index=\"1\" num_scheds=\"two\"", "<resp error=\"2\">Error in XML Attributes</resp>"},
      // A name longer than the zone's name holds is refused whole; the name type stays as it was.
      {Super, " index=\"1\" name=\"Produce Aisle 4\"", "<resp error=\"2\">Error in XML Attributes</resp>"},
  };
  for (const Case& c : cases) {
    SetUp();
    // The body would set the start to 100. Finding 600 afterwards proves that the request ended
    // before its schedule was touched.
    EXPECT_EQ(write(c.attrs, "<schedule index=\"1\"><start>100</start></schedule>", c.user), Decl + c.reply) << c.attrs;
    EXPECT_EQ(Db_getval(lite_num_of_scheds, 1), 2) << c.attrs;
    EXPECT_EQ(Db_getval(lite_sched_ontime, 1, 1), 600) << c.attrs;
    // Sales Floor, with 11 characters, is accepted in the test above; the 15 of Produce Aisle 4
    // are too many, and the name is not shortened to fit.
    EXPECT_EQ(Db_getval(lite_zone_name_type, 1), 0) << c.attrs;
    EXPECT_EQ(diag().find("(user"), std::string::npos) << c.attrs << "\n" << diag();
  }
  // Nothing asked, nothing changed, still success.
  SetUp();
  // Zone 2 is the last valid index, and a request with no changes leaves no audit record either.
  EXPECT_EQ(write(" index=\"2\"", ""), resp(" index=\"2\" error=\"0\"", ""));
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// The service page's points of a unit by their tags: relay 4 and input 2 of unit 1, sensor 3 of
// every unit; relay 5 is tagged for unit 1 but has no address.
TEST_F(XmlOverride, HvacServiceRead) {
  // Three units make index 3 valid and index 4 the first one refused.
  Db_putval(3, hvac_num_of_ahu);
  Db_puts("AH01", dbsy_digi_ro_bdpt_tag, BPINDEX, 4);
  // Point 5 must not appear in the reply: the relays total stays 1 although two relays carry the
  // tag of unit 1.
  Db_puts("AH01", dbsy_digi_ro_bdpt_tag, BPINDEX, 5);
  Db_puts("AH01", dbsy_digi_oi_bdpt_tag, BPINDEX, 2);
  Db_puts("AH00", dbsy_anlg_si_bdpt_tag, BPINDEX, 3);
  Db_puts("Fan Proof", digi_name, BPINDEX, 2);
  Db_putval(2, digi_override_status, BPINDEX, 4);
  Db_putval(1, digi_current_value, BPINDEX, 4);
  // (68.0 - 32) / 1.8 = 20.00, and the offset below is 1.8 / 1.8 = 1.00 without the 32.
  Db_putfval(68.0, anlg_current_value, BPINDEX, 3);
  Db_putfval(1.8, anlg_calibration, BPINDEX, 3);
  // No credentials are sent, as this read is answered without them.
  auto read = [](const std::string& attrs) { return Reply_body("<cmd action=\"read_hvac_service\"" + attrs + "/>"); };
  // A metric request: 68 F reads 20.00 C, an offset of 1.8 F 1.00 C.
  EXPECT_EQ(read(" ahindex=\"1\" units=\"S\""),
            Decl + "<resp action=\"read_hvac_service\" ahindex=\"1\" units=\"S\" error=\"0\"><relays total=\"1\">"
                   "<relay name=\"Case Lights\"><id>4</id><status>1</status></relay></relays><inputs total=\"1\">"
                   "<input name=\"Fan Proof\"><id>2</id><status>3</status></input></inputs><sensors total=\"1\">"
                   "<sensor name=\"Supply Air\"><id>3</id><value>20.00</value><status>0</status><offset>1.00</offset>"
                   "</sensor></sensors></resp>");
  // Another unit has the sensor tagged for every unit only; a sensor with a manual value shows no
  // offset.
  Db_putval(2, anlg_override_status, BPINDEX, 3);
  // Without units the stored Fahrenheit value is returned as it is, 68.00.
  EXPECT_EQ(read(" ahindex=\"3\""),
            Decl + "<resp action=\"read_hvac_service\" ahindex=\"3\" error=\"0\"><relays total=\"0\"></relays>"
                   "<inputs total=\"0\"></inputs><sensors total=\"1\"><sensor name=\"Supply Air\"><id>3</id>"
                   "<value>68.00</value><status>2</status></sensor></sensors></resp>");
  // The status code of a relay by its override status and value.
  struct Case {
    // The code joins override status and value into one number. Status 5 with value 1 gives 4, the
    // same as status 0, so an override status outside 1 to 3 reads as automatic here.
    int override_status, value, code;
  } codes[] = {{2, 0, 2}, {2, 1, 1}, {1, 0, 5}, {1, 1, 6}, {3, 0, 7}, {3, 1, 8}, {0, 0, 3}, {0, 1, 4}, {5, 1, 4}};
  for (const Case& c : codes) {
    Db_putval(c.override_status, digi_override_status, BPINDEX, 4);
    Db_putval(c.value, digi_current_value, BPINDEX, 4);
    EXPECT_NE(read(" ahindex=\"1\"").find("<id>4</id><status>" + std::to_string(c.code) + "</status>"), std::string::npos)
        << c.override_status << " " << c.value;
  }
  // What set_hvac_service writes reads back.
  Reply_body("<cmd action=\"set_hvac_service\" ahindex=\"1\"" + Super + "><relays><relay id=\"4\" status=\"2\"/></relays></cmd>");
  // Status 2 is written as override 2 with value 0, which the table above maps back to code 2.
  EXPECT_NE(read(" ahindex=\"1\"").find("<id>4</id><status>2</status>"), std::string::npos);
  struct Error {
    std::string attrs, reply;
  } errors[] = {{"", "<resp error=\"64\">Error: Missing index</resp>"},
                {" ahindex=\"0\"", "<resp error=\"65\">Error: Invalid index</resp>"},
                {" ahindex=\"4\"", "<resp error=\"65\">Error: Invalid index</resp>"},
                {" ahindex=\"one\"", "<resp error=\"65\">Error: Invalid index</resp>"}};
  // An index that is present but not a number counts as invalid (65), not as missing (64).
  for (const Error& e : errors) EXPECT_EQ(read(e.attrs), Decl + e.reply) << e.attrs;
}
}  // namespace
