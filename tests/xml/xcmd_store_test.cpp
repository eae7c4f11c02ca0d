// set_store_time, write_store_schedule, write_holiday_sch, write_unit and write_schedule_times through
// the request path: the stored
// values read back, the audit lines, the refused fields and the request errors.
#include "xml_fixture.h"

namespace {
// The text is spliced straight after the closing quote of the action attribute, so it has to bring
// its own leading space. The same holds for the attrs strings passed to the helpers below.
const std::string& Super = Test_super;

// Fixture for the write requests. SetUp gives the database and the clock known values, each test
// sends requests through Reply_body, then reads the database, the clock and the diag() text back.
// Tests that expect a refusal compare against the values written here, so changing a number in
// SetUp changes what they expect.
class XmlStore : public XmlWriteTest {
 protected:
  void SetUp() override {
    XmlWriteTest::SetUp();
    // Times of day are stored as hour * 100 + minute, so 230 is 02:30 and 2100 is 21:00.
    Db_putval(230, syst_dst_sf_time);
    Db_putval(3, syst_dst_sf_month);
    Db_putval(200, syst_dst_fb_time);
    Db_putval(11, syst_dst_fb_month);
    Db_putval(1, syst_dst_enable);
    // The zone offset has the same hours and minutes form with a sign: -500 is five hours behind
    // UTC.
    Db_putval(-500, syst_utc_time_zone_offset);
    // The last argument is the day, where 1 is Monday and 7 is Sunday. The other days are not set
    // here.
    Db_putval(700, syst_building_hours_open, 1);
    Db_putval(2100, syst_building_hours_closed, 1);
    // A known clock: 2026-06-10 12:30.
    Clock_rec rec{0, 30, 12, 10, 6, 26, 3, 20};
    // The record starts with second, minute, hour, day, month and two-digit year. Set_clock has to
    // come before Update_clock, which publishes the values that a date request with missing fields
    // is completed from.
    Set_clock(&rec);
    Update_clock(0);  // the clock task's published values, which the date fields start from
  }
  void TearDown() override {
    // The offset goes back to 0 so that a clock set by one test does not carry over into the next.
    Set_clock_offset_secs(0);
    XmlWriteTest::TearDown();
  }
  // The record is zero-initialised, so a field that Get_clock left alone would read 0 and not
  // garbage.
  static Clock_rec clock_now() {
    Clock_rec rec{};
    Get_clock(&rec);
    return rec;
  }
  // Sends the elements as children of one command under the Super user. The reply comes back
  // whole, starting with the XML declaration, which is why exact comparisons begin with Decl.
  static std::string store_time(const std::string& elements) {
    return Reply_body("<cmd action=\"set_store_time\"" + Super + ">" + elements + "</cmd>");
  }
};

TEST_F(XmlStore, SetsClockZoneRuleAndDaylightSaving) {
  // The reply repeats the elements in the order sent, each with its own attributes followed by an
  // error attribute. Spring leaves out the minute and fall leaves out everything but the minute,
  // which lets the checks below tell a merge from an overwrite.
  EXPECT_EQ(store_time("<date year=\"27\" month=\"2\" day=\"28\" hour=\"23\" minute=\"5\"/>"
                       "<time_zone value=\"-600\"/><spring month=\"4\" week=\"2\" day=\"7\" hour=\"3\"/>"
                       "<fall minute=\"45\"/><daylight_savings value=\"0\"/>"),
            Decl + "<resp action=\"set_store_time\" error=\"0\">"
                   "<date year=\"27\" month=\"2\" day=\"28\" hour=\"23\" minute=\"5\" error=\"0\"></date>"
                   "<time_zone value=\"-600\" error=\"0\"></time_zone>"
                   "<spring month=\"4\" week=\"2\" day=\"7\" hour=\"3\" error=\"0\"></spring>"
                   "<fall minute=\"45\" error=\"0\"></fall>"
                   "<daylight_savings value=\"0\" error=\"0\"></daylight_savings></resp>");
  // The seconds are not compared because the clock keeps running after the set.
  Clock_rec c = clock_now();
  EXPECT_EQ(c.year, 27);
  EXPECT_EQ(c.month, 2);
  EXPECT_EQ(c.day, 28);
  EXPECT_EQ(c.hour, 23);
  EXPECT_EQ(c.minute, 5);
  EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), -600);
  EXPECT_EQ(Db_getval(syst_dst_sf_month), 4);
  EXPECT_EQ(Db_getval(syst_dst_sf_week), 2);
  EXPECT_EQ(Db_getval(syst_dst_sf_day), 7);
  EXPECT_EQ(Db_getval(syst_dst_sf_time), 330);  // the stored minutes stay
  EXPECT_EQ(Db_getval(syst_dst_fb_time), 245);  // the stored hour stays
  EXPECT_EQ(Db_getval(syst_dst_fb_month), 11);
  EXPECT_EQ(Db_getval(syst_dst_enable), 0);
  // One audit line per element with the requesting user.
  for (const char* line : {"To -600", "To Month 4 Week 2 Day 7 hour 3", "To minute 45", "Daylight Saving", "Date",
                           "(user 1-1)"})
    EXPECT_NE(diag().find(line), std::string::npos) << line << "\n" << diag();
}

// The hour and minute attributes share one stored number, so writing one of them has to keep the
// other part of the old value.
TEST_F(XmlStore, RuleTimeKeepsTheHalfNotGiven) {
  struct Case {
    std::string attrs;
    // Worked from 230: hour 3 gives 3 * 100 + 30 = 330, and minute 1 gives 2 * 100 + 1 = 201,
    // which would fail if the digits were simply joined.
    int32_t stored;
  } cases[] = {
      {"hour=\"3\"", 330},
      {"hour=\"3\" minute=\"15\"", 315},
      {"minute=\"1\"", 201},
  };
  for (const Case& c : cases) {
    // Put back before each case, since the previous case has changed the half that this one
    // expects to be kept.
    Db_putval(230, syst_dst_sf_time);
    EXPECT_NE(store_time("<spring " + c.attrs + "/>").find("error=\"0\"></spring>"), std::string::npos) << c.attrs;
    EXPECT_EQ(Db_getval(syst_dst_sf_time), c.stored) << c.attrs;
  }
}

// A date with a field outside its range, one that does not exist, or a field that is no number is
// refused whole (error="2"): the clock keeps running as it was, and the request still succeeds.
TEST_F(XmlStore, DateWithAFieldOutsideItsRangeIsRefusedWhole) {
  // Month, day and hour are the clock values expected afterwards. Refused rows expect 6, 10 and
  // 12, the start values. Several of them also carry a valid field, such as hour 9 beside year
  // 100, to show that the valid part is not applied either. February 29 fails because 2027 is not
  // a leap year.
  struct Case {
    const char* attrs;
    const char* error;
    int month, day, hour;
  } cases[] = {
      {"month=\"4\" day=\"5\" hour=\"9\"", "0", 4, 5, 9},
      {"month=\"13\" day=\"5\"", "2", 6, 10, 12},
      {"month=\"269\" day=\"7\"", "2", 6, 10, 12},  // not month 13 modulo 256 either
      {"day=\"59\"", "2", 6, 10, 12},
      {"hour=\"24\" minute=\"5\"", "2", 6, 10, 12},
      {"minute=\"60\"", "2", 6, 10, 12},
      {"year=\"100\" hour=\"9\"", "2", 6, 10, 12},
      {"day=\"abc\"", "2", 6, 10, 12},
      {"month=\"4\" day=\"31\"", "2", 6, 10, 12},
      {"month=\"2\" day=\"29\" year=\"27\"", "2", 6, 10, 12},
      {"month=\"2\" day=\"30\"", "2", 6, 10, 12},
  };
  for (const Case& c : cases) {
    // The accepted row moves the clock, so each case sets and publishes the start time again.
    // Clearing diag() keeps an audit line of an earlier case from satisfying the check at the end
    // of the loop.
    Clock_rec start{0, 30, 12, 10, 6, 26, 3, 20};
    Set_clock(&start);
    Update_clock(0);
    diag().clear();
    std::string r = store_time(std::string("<date ") + c.attrs + "/>");
    EXPECT_NE(r.find(std::string("error=\"") + c.error + "\"></date>"), std::string::npos) << c.attrs << "\n" << r;
    // A refused element does not fail the command: the error 2 stands on the date element while
    // the response itself carries error 0.
    EXPECT_NE(r.find("<resp action=\"set_store_time\" error=\"0\">"), std::string::npos) << r;
    Clock_rec now = clock_now();
    EXPECT_EQ(now.month, c.month) << c.attrs;
    EXPECT_EQ(now.day, c.day) << c.attrs;
    EXPECT_EQ(now.hour, c.hour) << c.attrs;
    // No accepted row gives a year, so 26 is right for every case.
    EXPECT_EQ(now.year, 26) << c.attrs;
    // Works in both directions: an accepted date must leave an audit line naming the user, and a
    // refused one must not.
    EXPECT_EQ(diag().find("(user") != std::string::npos, c.error[0] == '0') << c.attrs << "\n" << diag();
  }
}

// A daylight-saving rule with a field outside its range, or one that is no number, is refused
// whole (error="2"): nothing of it is written or recorded.
TEST_F(XmlStore, RuleWithAFieldOutsideItsRangeIsRefusedWhole) {
  // Month, week and time are the expected stored values; 3, 2 and 230 are those written before
  // each case. The accepted row keeps hour 2 and takes minute 7, which gives 207. The bad field
  // comes first in some rows and last in others, so a rule written field by field would be caught
  // in either order.
  struct Case {
    const char* attrs;
    const char* error;
    int32_t month, week, time;
  } cases[] = {
      {"month=\"4\" week=\"5\" minute=\"7\"", "0", 4, 5, 207},
      {"month=\"13\" hour=\"3\"", "2", 3, 2, 230},
      {"month=\"24\" minute=\"15\"", "2", 3, 2, 230},
      {"week=\"6\" month=\"4\"", "2", 3, 2, 230},
      {"day=\"8\" hour=\"3\"", "2", 3, 2, 230},
      {"hour=\"3\" minute=\"60\"", "2", 3, 2, 230},
      {"hour=\"280\"", "2", 3, 2, 230},
      {"month=\"4\" hour=\"x\"", "2", 3, 2, 230},
  };
  for (const Case& c : cases) {
    Db_putval(230, syst_dst_sf_time);
    Db_putval(3, syst_dst_sf_month);
    // SetUp does not write the week, so it has to get its known value here.
    Db_putval(2, syst_dst_sf_week);
    diag().clear();
    std::string r = store_time(std::string("<spring ") + c.attrs + "/>");
    EXPECT_NE(r.find(std::string("error=\"") + c.error + "\"></spring>"), std::string::npos) << c.attrs << "\n" << r;
    EXPECT_EQ(Db_getval(syst_dst_sf_month), c.month) << c.attrs;
    EXPECT_EQ(Db_getval(syst_dst_sf_week), c.week) << c.attrs;
    EXPECT_EQ(Db_getval(syst_dst_sf_time), c.time) << c.attrs;
    // Recorded only when written.
    EXPECT_EQ(diag().find("Spring Forward") != std::string::npos, c.error[0] == '0') << c.attrs << "\n" << diag();
  }
  // The database's own range: an offset beyond 14 hours, daylight saving other than 0 or 1; and an
  // offset whose minutes are no minutes of an hour.
  for (const char* zone : {"2000", "263", "-175"}) {
    // 2000 is 20 hours and breaks the range. 263 and -175 lie inside it as plain numbers, but mean
    // 2 hours 63 minutes and 1 hour 75 minutes, so the minute rule alone refuses them.
    diag().clear();
    std::string r = store_time(std::string("<time_zone value=\"") + zone + "\"/><daylight_savings value=\"2\"/>");
    EXPECT_NE(r.find(std::string("value=\"") + zone + "\" error=\"2\">"), std::string::npos) << r;
    EXPECT_NE(r.find("value=\"2\" error=\"2\">"), std::string::npos) << r;
    // Nothing restores the offset between these cases, so a write by one of them would also show
    // up in the next.
    EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), -500) << zone;
    EXPECT_EQ(Db_getval(syst_dst_enable), 1);
    EXPECT_EQ(diag().find("(user"), std::string::npos) << "no audit record of a refused change\n" << diag();
  }
  // The other side of the minute rule: -259 is 2 hours 59 minutes, the last valid minute, and it
  // is stored.
  EXPECT_NE(store_time("<time_zone value=\"-259\"/>").find("error=\"0\"></time_zone>"), std::string::npos);
  EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), -259);
}

// read_date_time right after a clock set answers the clock as set: its fields and its epoch agree.
TEST_F(XmlStore, DateTimeReadAfterASetAnswersTheNewClock) {
  // An assertion and not an expectation, because the comparisons below mean nothing if the clock
  // was never set.
  ASSERT_NE(store_time("<date year=\"29\" month=\"1\" day=\"2\" hour=\"3\" minute=\"4\"/>").find("error=\"0\"></date>"),
            std::string::npos);
  const std::string r = Reply_body("<cmd action=\"read_date_time\"/>");
  for (const char* field : {"<year>29</year>", "<month>1</month>", "<day>2</day>", "<hour>3</hour>", "<minute>4</minute>"})
    EXPECT_NE(r.find(field), std::string::npos) << field << "\n" << r;
  const size_t e = r.find("<epoch>");
  ASSERT_NE(e, std::string::npos) << r;
  // Adding 7 skips the text "<epoch>", and atol stops at the "<" of the closing tag.
  const long epoch = std::atol(r.c_str() + e + 7);
  // 2029-01-02 03:04 (the seconds run on from the clock before the set).
  EXPECT_GE(epoch, 1862017440L);
  // 21551 days of 86400 seconds plus 11040 seconds for 03:04 make 1862017440. The epoch therefore
  // counts the store's clock time as it stands, without the -500 zone offset. The 60 seconds of
  // tolerance cover the seconds, which the request cannot name.
  EXPECT_LE(epoch, 1862017440L + 60);
}

// A value of -1 counts as not given. The element is repeated without an error attribute, because
// nothing was tried, and this differs from both error 0 and error 2. As a result an offset of
// minus one minute cannot be requested, although it would pass the range and minute rules.
TEST_F(XmlStore, NotGivenValuesWriteNothing) {
  EXPECT_EQ(store_time("<time_zone value=\"-1\"/><fall week=\"-1\"/>"),
            Decl + "<resp action=\"set_store_time\" error=\"0\"><time_zone value=\"-1\"></time_zone>"
                   "<fall week=\"-1\"></fall></resp>");
  EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), -500);
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// Failures of the request as a whole, in contrast to a refused element: the reply is a bare resp
// with a code and a text, without the action or the elements.
TEST_F(XmlStore, StoreTimeRequestErrors) {
  struct Case {
    std::string request;
    std::string reply;
  } cases[] = {
      {"<cmd action=\"set_store_time\"><time_zone value=\"100\"/></cmd>",
       "<resp error=\"15\">Error in User Authorization</resp>"},
      {"<cmd action=\"set_store_time\"" + Test_alarms_user + "><time_zone value=\"100\"/></cmd>",
       "<resp error=\"15\">Error in User Authorization</resp>"},
      // An element without attributes fails the request before anything is written.
      {"<cmd action=\"set_store_time\"" + Super + "><time_zone value=\"100\"/><fall/></cmd>",
       "<resp error=\"10\">Error in Data Access</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reply_body(c.request), Decl + c.reply) << c.request;
  // One check after the loop is enough, since each case tries to write 100. In the last case the
  // valid zone comes before the empty fall element, so it would have been stored if elements were
  // written as they were read.
  EXPECT_EQ(Db_getval(syst_utc_time_zone_offset), -500);
}

// The id picks the day and the open and close elements are independent: a request with one of them
// leaves the other time alone.
TEST_F(XmlStore, StoreScheduleWritesOneDay) {
  EXPECT_EQ(Reply_body("<cmd action=\"write_store_schedule\" id=\"1\"" + Super +
                       "><open><hour>8</hour><minute>0</minute></open></cmd>"),
            Decl + "<resp action=\"write_store_schedule\" id=\"1\" error=\"0\"><open><hour>8</hour><minute>0</minute>"
                   "</open></resp>");
  // Hour 8 and minute 0 are stored as 8 * 100 + 0 = 800, while the closing time keeps its value
  // from SetUp.
  EXPECT_EQ(Db_getval(syst_building_hours_open, 1), 800);
  EXPECT_EQ(Db_getval(syst_building_hours_closed, 1), 2100);
  EXPECT_NE(diag().find("Mon: Open"), std::string::npos) << diag();
  // The audit line shows the old value as a clock time, 700 becoming 07:00, so the old value has
  // to be read before the new one is written.
  EXPECT_NE(diag().find("From 07:00"), std::string::npos) << diag();
  Reply_body("<cmd action=\"write_store_schedule\" id=\"7\"" + Super +
             "><open><hour>9</hour><minute>30</minute></open><close><hour>18</hour><minute>15</minute></close></cmd>");
  // Day 7 is the highest valid id, and here both times are written by one request.
  EXPECT_EQ(Db_getval(syst_building_hours_open, 7), 930);
  EXPECT_EQ(Db_getval(syst_building_hours_closed, 7), 1815);
  EXPECT_NE(diag().find("Sun: Close"), std::string::npos) << diag();
  // Hour and minute past a byte are refused, not cut to one (257 would be taken as 1).
  const int32_t before = Db_getval(syst_building_hours_open, 2);
  // As bytes, 257 and 261 would become 1 and 5, a believable 01:05. The range check therefore has
  // to see the full number before it is narrowed.
  EXPECT_NE(Reply_body("<cmd action=\"write_store_schedule\" id=\"2\"" + Super +
                       "><open><hour>257</hour><minute>261</minute></open></cmd>")
                .find("<resp error=\"60\">"),
            std::string::npos);
  EXPECT_EQ(Db_getval(syst_building_hours_open, 2), before);
}

TEST_F(XmlStore, StoreScheduleErrorsWriteNothing) {
  const std::string ok_open = "<open><hour>8</hour><minute>0</minute></open>";
  // 38 is a missing id, 39 an id outside 1 to 7, 42 a command with neither time, 60 a bad opening
  // time and 61 a bad closing time. The numbers around 256 and past the 32-bit limits check that
  // nothing wraps into range. Unlike in set_store_time, -1 is an error here and does not mean "not
  // given".
  struct Case {
    std::string attrs, body;
    int code;
  } cases[] = {
      {"", ok_open, 38},
      {" id=\"8\"", ok_open, 39},
      {" id=\"0\"", ok_open, 39},
      {" id=\"1\"", "<open><hour>8</hour></open>", 60},
      {" id=\"1\"", "<open><minute>8</minute></open>", 60},
      {" id=\"1\"", "<open><hour>280</hour><minute>0</minute></open>", 60},
      {" id=\"1\"", "<open><hour>8</hour><minute>316</minute></open>", 60},
      {" id=\"1\"", "<open><hour>256</hour><minute>0</minute></open>", 60},  // not 00:00
      {" id=\"1\"", "<open><hour>263</hour><minute>0</minute></open>", 60},  // not 07:00
      {" id=\"1\"", "<open><hour>2147483648</hour><minute>0</minute></open>", 60},
      {" id=\"1\"", ok_open + "<close><hour>20</hour><minute>-2147483649</minute></close>", 61},
      {" id=\"1\"", "<open><hour>-1</hour><minute>0</minute></open>", 60},
      {" id=\"1\"", "<open><hour>x</hour><minute>0</minute></open>", 60},
      {" id=\"1\"", ok_open + "<close><hour>20</hour><minute>60</minute></close>", 61},
      {" id=\"1\"", "", 42},
  };
  for (const Case& c : cases) {
    std::string r = Reply_body("<cmd action=\"write_store_schedule\"" + c.attrs + Super + ">" + c.body + "</cmd>");
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.body << "\n" << r;
    // The rows with code 61 carry a valid opening time of 800. Finding 700 afterwards shows that
    // both times are checked before the first one is written.
    EXPECT_EQ(Db_getval(syst_building_hours_open, 1), 700) << c.body;
  }
  EXPECT_EQ(Reply_body("<cmd action=\"write_store_schedule\" id=\"1\"" + Test_alarms_user + ">" + ok_open + "</cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  // diag() is not cleared in this test, so this covers every request above.
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// A body that is valid in every field, from which the tests make variants by text replacement. The
// days, hours and minutes all differ from each other, so a replacement finds the intended one. The
// month is the same in start and end and needs the closing tag next to it to be told apart.
const std::string Holiday_body =
    "<desc>Christmas</desc><start><day>24</day><month>12</month></start><end><day>26</day><month>12</month></end>"
    "<open><hour>8</hour><minute>0</minute></open><close><hour>13</hour><minute>30</minute></close>";

std::string holiday(const std::string& attrs, const std::string& body) {
  return Reply_body("<cmd action=\"write_holiday_sch\"" + attrs + Super + ">" + body + "</cmd>");
}

// Follows one holiday through being added, changed by its id and read back. The later steps depend
// on what the earlier ones stored.
TEST_F(XmlStore, HolidayAddedAndChanged) {
  // Holidays 1 and 2 are marked in use, so the new one has to take number 3, the first free of the
  // eight.
  Db_putval(1, syst_hol_config, 1);
  Db_putval(1, syst_hol_config, 2);
  EXPECT_EQ(holiday(" new=\"1\"", Holiday_body),
            Decl + "<resp action=\"write_holiday_sch\" new=\"1\" error=\"0\">" + Holiday_body + "</resp>");
  // Also checks the numbers after 3, so that an add marking more than one holiday is caught.
  for (int k = 1; k <= 8; k++) EXPECT_EQ(Db_getval(syst_hol_config, k), k <= 3 ? 1 : 0) << k;
  char t[DB_REQ_TEXT];
  Db_gets(t, syst_hol_name, 3);
  EXPECT_STREQ(t, "Christmas");
  EXPECT_EQ(Db_getval(syst_hol_start_day, 3), 24);
  EXPECT_EQ(Db_getval(syst_hol_start_month, 3), 12);
  EXPECT_EQ(Db_getval(syst_hol_end_day, 3), 26);
  EXPECT_EQ(Db_getval(syst_hol_open_time, 3), 800);
  EXPECT_EQ(Db_getval(syst_hol_close_time, 3), 1330);
  // A holiday's change is not recorded in the audit trail.
  EXPECT_EQ(diag().find("Holiday 3"), std::string::npos) << diag();
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
  // An existing holiday without desc keeps its name; id decides over new.
  std::string body = Holiday_body.substr(Holiday_body.find("<start>"));
  // 13 is the length of "<day>26</day>". The end day is the only place with 26, so the start stays
  // as it was.
  body.replace(body.find("<day>26</day>"), 13, "<day>27</day>");
  // Both attributes are sent. If new won, the change would land in holiday 4, which is checked to
  // be still unused below.
  holiday(" id=\"3\" new=\"1\"", body);
  Db_gets(t, syst_hol_name, 3);
  EXPECT_STREQ(t, "Christmas");
  EXPECT_EQ(Db_getval(syst_hol_end_day, 3), 27);
  EXPECT_EQ(Db_getval(syst_hol_config, 4), 0);
  // Read back: the holidays in use, dates in the request's order, times on its clock.
  Db_puts("New Year", syst_hol_name, 1);
  // Taking 2 out of use leaves a gap: the reply counts two holidays and they keep their numbers 1
  // and 3, so an id read here can be used for writing.
  Db_putval(0, syst_hol_config, 2);
  // Holiday 1 has a name but no dates or times. Zero dates read 00/00 and a zero time reads 12:00
  // AM, while the stored 1330 becomes 01:30 PM.
  EXPECT_EQ(Reply_body("<cmd action=\"read_holidays\" date_format=\"2\"/>").substr(Decl.size()),
            "<resp action=\"read_holidays\" date_format=\"2\" error=\"0\"><holiday_count>2</holiday_count>"
            "<holiday><id>1</id><desc>New Year</desc><start>00/00</start><end>00/00</end><open>12:00 AM</open>"
            "<close>12:00 AM</close></holiday><holiday><id>3</id><desc>Christmas</desc><start>24/12</start>"
            "<end>27/12</end><open>08:00 AM</open><close>01:30 PM</close></holiday></resp>");
}

// Every refused request changes nothing: a new holiday is not marked in use, values are never
// wrapped (hour 256 is not hour 0).
TEST_F(XmlStore, HolidayErrorsChangeNothing) {
  // With holiday 1 in use, a new one would go to number 2, which is why the loop below looks at 2
  // for traces of a refused request.
  Db_putval(1, syst_hol_config, 1);
  // Cuts an element out with its content. The added 3 covers "</" and ">" around the name: for
  // desc the closing tag is 4 + 3 = 7 characters.
  auto without = [](const char* el) {
    std::string b = Holiday_body;
    size_t p = b.find(std::string("<") + el + ">");
    return b.erase(p, b.find(std::string("</") + el + ">") + std::strlen(el) + 3 - p);
  };
  // Replaces the first match. The text must occur in Holiday_body, otherwise replace gets npos as
  // its position and throws.
  auto with = [](const std::string& from, const std::string& to) {
    std::string b = Holiday_body;
    return b.replace(b.find(from), from.size(), to);
  };
  // 57 is an id in range whose holiday is not in use, and 40 a new attribute other than 1. 53 to
  // 56 stand for start, end, open and close, and 58 for the name, which may not be missing, empty
  // or 16 characters long.
  struct Case {
    std::string attrs, body;
    int code;
  } cases[] = {
      {"", Holiday_body, 38},
      {" id=\"9\"", Holiday_body, 39},
      {" id=\"0\"", Holiday_body, 39},
      {" id=\"5\"", Holiday_body, 57},
      {" new=\"2\"", Holiday_body, 40},
      {" new=\"1\"", without("desc"), 58},
      {" new=\"1\"", with("<desc>Christmas</desc>", "<desc></desc>"), 58},
      {" new=\"1\"", without("start"), 53},
      {" new=\"1\"", with("<day>24</day>", "<day>32</day>"), 53},
      {" new=\"1\"", with("<month>12</month></end>", "<month>13</month></end>"), 54},
      {" new=\"1\"", with("<hour>8</hour>", "<hour>24</hour>"), 55},
      {" new=\"1\"", with("<hour>8</hour>", "<hour>256</hour>"), 55},
      {" new=\"1\"", with("<minute>30</minute>", "<minute>60</minute>"), 56},
      {" new=\"1\"", with("<desc>Christmas</desc>", "<desc>" + std::string(16, 'x') + "</desc>"), 58},
  };
  for (const Case& c : cases) {
    const std::string r = holiday(c.attrs, c.body);
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.attrs << c.body << "\n" << r;
    // The mark and the start day are both checked, because either could be written before a later
    // field is found bad.
    EXPECT_EQ(Db_getval(syst_hol_config, 2), 0) << c.body;
    EXPECT_EQ(Db_getval(syst_hol_start_day, 2), 0) << c.body;
  }
  // With all eight in use, a valid add finds no free number. It gets the same code 40 as a bad new
  // attribute.
  for (int k = 2; k <= 8; k++) Db_putval(1, syst_hol_config, k);
  EXPECT_EQ(holiday(" new=\"1\"", Holiday_body), Decl + "<resp error=\"40\">Error: NO SCH NUMBER</resp>");
  EXPECT_EQ(Reply_body("<cmd action=\"write_holiday_sch\" id=\"1\"" + Test_alarms_user + ">" + Holiday_body + "</cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

TEST_F(XmlStore, NamesOfStoreAndUnit) {
  // The old name is needed for the "From" part of the audit line checked below.
  Db_puts("Old Store", syst_store_name);
  // Both limits are met exactly: the store name has 15 characters and the store identifier 8.
  EXPECT_EQ(Reply_body("<cmd action=\"write_unit\"" + Super +
                       "><store_name>Fifteen chars!!</store_name><unit_name>Rack Ctl</unit_name>"
                       "<storeId1>12345678</storeId1></cmd>"),
            Decl + "<resp action=\"write_unit\" error=\"0\"><store_name>Fifteen chars!!</store_name>"
                   "<unit_name>Rack Ctl</unit_name><storeId1>12345678</storeId1></resp>");
  char t[DB_REQ_TEXT];
  Db_gets(t, syst_store_name);
  EXPECT_STREQ(t, "Fifteen chars!!");
  Db_gets(t, syst_vqc74_name);
  EXPECT_STREQ(t, "Rack Ctl");
  Db_gets(t, syst_store_id1);
  EXPECT_STREQ(t, "12345678");
  EXPECT_NE(diag().find("Store Name(via Web/XML) From Old Store To Fifteen chars!!"), std::string::npos) << diag();
  // The children are written in turn: a valid unit name is written and recorded before a store
  // identifier of 9 characters fails the request. A name holds 15 characters and its terminator, so
  // a 16-character name is refused rather than cut.
  diag().clear();
  EXPECT_EQ(Reply_body("<cmd action=\"write_unit\"" + Super +
                       "><unit_name>New Name</unit_name><storeId2>123456789</storeId2></cmd>"),
            Decl + "<resp error=\"67\">Error: String Length of Name is too long</resp>");
  Db_gets(t, syst_vqc74_name);
  EXPECT_STREQ(t, "New Name");
  EXPECT_NE(diag().find("Unit Name(via Web/XML) From Rack Ctl To New Name"), std::string::npos) << diag();
  // Written straight to the database, then diag() is cleared, so the final checks speak for the
  // two refused requests below alone.
  Db_puts("Rack Ctl", syst_vqc74_name);
  diag().clear();
  EXPECT_EQ(Reply_body("<cmd action=\"write_unit\"" + Super + "><store_name>Sixteen chars!!!</store_name></cmd>"),
            Decl + "<resp error=\"67\">Error: String Length of Name is too long</resp>");
  EXPECT_EQ(Reply_body("<cmd action=\"write_unit\"" + Test_alarms_user + "><unit_name>X</unit_name></cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  Db_gets(t, syst_vqc74_name);
  EXPECT_STREQ(t, "Rack Ctl");
  Db_gets(t, syst_store_name);
  EXPECT_STREQ(t, "Fifteen chars!!");
  EXPECT_EQ(diag().find("(user"), std::string::npos) << diag();
}

// Builds one sch_detail. On and off are finished elements or empty strings, which leaves them out.
// The weekdays and holidays elements are there even when empty, so a test that wants them missing
// has to write its XML by hand.
std::string entry(const std::string& on, const std::string& off, const std::string& days, const std::string& hdays) {
  return "<sch_detail>" + on + off + "<weekdays>" + days + "</weekdays><holidays>" + hdays + "</holidays></sch_detail>";
}
// Hour and minute are passed as text so that the error cases can send values outside the range.
std::string hm(const char* el, const char* h, const char* m) {
  return std::string("<") + el + "><hour>" + h + "</hour><minute>" + m + "</minute></" + el + ">";
}

// First stores two entries in schedule 1 and twelve in schedule 2, then checks that refused
// requests leave schedule 1 as it was.
TEST_F(XmlStore, ScheduleTimes) {
  // The count limits the valid ids: with 2 schedules, id 3 is refused with code 39 below.
  Db_putval(2, gsp_count);
  Db_putval(2, gsp_usage, 1);  // Night Setback
  Db_putval(4, gsp_usage, 2);  // Defrost
  Db_puts("Night", gsp_name, 1);
  Db_putval(1, gsp_sched_num, 1);
  // The off time is earlier than the on time, a window running past midnight, and this is
  // accepted.
  const std::string e1 = entry(hm("on_time", "22", "0"), hm("off_time", "6", "30"), "MTWRF", "12");
  const std::string e2 = entry(hm("on_time", "23", "15"), hm("off_time", "7", "0"), "SA", "");
  auto req = [](int id, const std::string& body) {
    return Reply_body("<cmd action=\"write_schedule_times\" id=\"" + std::to_string(id) + "\"" + Super + ">" + body +
                      "</cmd>");
  };
  EXPECT_EQ(req(1, "<sch_number>2</sch_number>" + e1 + e2),
            Decl + "<resp action=\"write_schedule_times\" id=\"1\" error=\"0\"><sch_number>2</sch_number>" + e1 + e2 +
                "</resp>");
  EXPECT_EQ(Db_getval(gsp_sched_num, 1), 2);
  EXPECT_EQ(Db_getval(gsp_sched_ontime, 1, 1), 2200);
  EXPECT_EQ(Db_getval(gsp_sched_offtime, 1, 1), 630);
  EXPECT_EQ(Db_getval(gsp_sched_days, 1, 1), 0x3E);  // Monday to Friday: bits 1 to 5
  // Each holiday digit n sets bit n - 1, so "12" gives 1 + 2 = 3.
  EXPECT_EQ(Db_getval(gsp_sched_hdays, 1, 1), 3);
  EXPECT_EQ(Db_getval(gsp_sched_ontime, 1, 2), 2315);
  // S is Sunday in bit 0 and A is Saturday in bit 6: 1 + 64 = 0x41.
  EXPECT_EQ(Db_getval(gsp_sched_days, 1, 2), 0x41);
  EXPECT_NE(diag().find("Night(via Web/XML) From 1 To 2"), std::string::npos) << diag();
  // A defrost schedule takes 12 entries and reads no off time.
  std::string twelve;
  for (int k = 0; k < 12; k++) twelve += entry(hm("on_time", "2", "0"), "", "S", "");
  req(2, "<sch_number>12</sch_number>" + twelve);
  EXPECT_EQ(Db_getval(gsp_sched_num, 2), 12);
  // The twelfth entry is the one looked at, because it is the last to be stored and shows that the
  // limit is not the lower one of schedule 1, where 9 is refused.
  EXPECT_EQ(Db_getval(gsp_sched_ontime, 2, 12), 200);

  // The codes follow the parts of the request: 39 to 42 for the id, the number and the count of
  // entries, 43 to 47 for the on time, 48 for a missing off time, 49 for missing days, 50 for a
  // weekday given twice and 52 for a holiday given twice. Apart from the tested fault the rows are
  // kept valid, so that no other check answers first.
  struct Case {
    int id;
    std::string body;
    int code;
  } cases[] = {
      {3, "<sch_number>1</sch_number>" + e1, 39},
      {1, e1, 40},
      {1, "<sch_number>9</sch_number>" + e1, 41},
      {1, "<sch_number>1</sch_number>", 42},
      {1, "<sch_number>2</sch_number>" + e1, 42},  // fewer entries than the number
      {1, "<sch_number>1</sch_number>" + entry("", hm("off_time", "6", "0"), "M", ""), 43},
      {1, "<sch_number>1</sch_number>" + entry("<on_time><minute>0</minute></on_time>", hm("off_time", "6", "0"), "M", ""), 44},
      {1, "<sch_number>1</sch_number>" + entry(hm("on_time", "24", "0"), hm("off_time", "6", "0"), "M", ""), 45},
      {1, "<sch_number>1</sch_number>" + entry(hm("on_time", "280", "0"), hm("off_time", "6", "0"), "M", ""), 45},
      {1, "<sch_number>1</sch_number>" + entry("<on_time><hour>1</hour></on_time>", hm("off_time", "6", "0"), "M", ""), 46},
      {1, "<sch_number>1</sch_number>" + entry(hm("on_time", "1", "60"), hm("off_time", "6", "0"), "M", ""), 47},
      {1, "<sch_number>1</sch_number>" + entry(hm("on_time", "1", "0"), "", "M", ""), 48},
      {1, "<sch_number>1</sch_number><sch_detail>" + hm("on_time", "1", "0") + hm("off_time", "6", "0") + "</sch_detail>", 49},
      {1, "<sch_number>1</sch_number>" + entry(hm("on_time", "1", "0"), hm("off_time", "6", "0"), "MM", ""), 50},
      {1, "<sch_number>1</sch_number>" + entry(hm("on_time", "1", "0"), hm("off_time", "6", "0"), "M", "11"), 52},
  };
  for (const Case& c : cases) {
    const std::string r = req(c.id, c.body);
    EXPECT_NE(r.find("<resp error=\"" + std::to_string(c.code) + "\">"), std::string::npos) << c.body << "\n" << r;
    // Most rows ask for one entry, so a number stored before the entries were checked would read 1
    // here.
    EXPECT_EQ(Db_getval(gsp_sched_num, 1), 2) << c.body;
    EXPECT_EQ(Db_getval(gsp_sched_ontime, 1, 1), 2200) << c.body;
  }
  // Only "Supervisor" and "Complete Sys." change schedules.
  Db_putval(77, syst_auth_codes, 3);  // a "Refrig All" user
  // Gives user 3 the account code 7 to go with the authorization code 77, the pair sent in the
  // request below.
  Db_putval(7, syst_acct_codes, 3, 1);
  EXPECT_EQ(Reply_body("<cmd action=\"write_schedule_times\" id=\"1\" acct=\"7\" auth=\"77\"><sch_number>0</sch_number></cmd>"),
            Decl + "<resp error=\"15\">Error in User Authorization</resp>");
  // Number 0 clears the entries count.
  req(1, "<sch_number>0</sch_number>" + e1);
  // The request still carried one entry. More entries than the number are accepted, whereas fewer
  // are refused with code 42.
  EXPECT_EQ(Db_getval(gsp_sched_num, 1), 0);
}

// schedule_summary lists every schedule in use with its state; schedule_detail gives one whole,
// including what write_schedule_times stored.
TEST_F(XmlStore, ScheduleReads) {
  // Without schedules the summary is still a success, with a count of 0 and no sch elements.
  EXPECT_EQ(Reply_body("<cmd action=\"schedule_summary\"/>"),
            Decl + "<resp action=\"schedule_summary\" error=\"0\"><sch_count>0</sch_count></resp>");
  Db_putval(3, gsp_count);
  Db_puts("Night", gsp_name, 1);
  Db_putval(2, gsp_usage, 1);  // Night Setback
  Db_putval(1, gsp_confirmed, 1);
  Db_putval(1, gsp_active, 1, 1);
  Db_puts("Deli Defrost", gsp_name, 2);
  Db_putval(4, gsp_usage, 2);  // Defrost, no start time sent yet
  Db_putval(1, gsp_confirmed, 2);
  Db_puts("Caf\xE9", gsp_name, 3);  // not confirmed; a name with a letter of the controller's code page
  // Schedule 3 is active but not confirmed, and the expected state is Disabled: the missing
  // confirmation wins over the active flag.
  Db_putval(1, gsp_active, 3, 1);
  // The byte E9 has to leave as the two UTF-8 bytes C3 A9. In the literal a hex escape takes all
  // hex digits that follow, so the next character must not be one; here it is "<".
  EXPECT_EQ(Reply_body("<cmd action=\"schedule_summary\"/>"),
            Decl + "<resp action=\"schedule_summary\" error=\"0\"><sch_count>3</sch_count>"
                   "<sch><id>1</id><desc>Night</desc><status>True</status></sch>"
                   "<sch><id>2</id><desc>Deli Defrost</desc><status>Not Sent</status></sch>"
                   "<sch><id>3</id><desc>Caf\xC3\xA9</desc><status>Disabled</status></sch></resp>");
  // For a defrost schedule the start time itself takes the place of the "Not Sent" state.
  Db_puts("06:00 AM", gsp_def_starttime, 2);
  EXPECT_NE(Reply_body("<cmd action=\"schedule_summary\"/>").find("<status>06:00 AM</status>"), std::string::npos);

  // One entry written (Monday and Friday, holidays 1 and 3) reads back whole, on a 24-hour clock.
  Reply_body("<cmd action=\"write_schedule_times\" id=\"1\"" + Super + "><sch_number>1</sch_number>" +
             entry(hm("on_time", "22", "0"), hm("off_time", "6", "30"), "MF", "13") + "</cmd>");
  Db_putval(15, gsp_def_stagger_interval, 1);
  Db_putval(10, gsp_sched_type, 1, 1);  // Standard
  // Weekdays have seven fixed places in the order S M T W R F A, and holidays have eight; a day
  // that is not set is a space. Trimming the text would move the days to wrong places.
  EXPECT_EQ(Reply_body("<cmd action=\"schedule_detail\" id=\"1\" time_format=\"1\"/>"),
            Decl + "<resp action=\"schedule_detail\" id=\"1\" time_format=\"1\" error=\"0\"><id>1</id><desc>Night</desc>"
                   "<usage>Night Setback</usage><schedType>2</schedType><stagger>no</stagger><enable>yes</enable>"
                   "<def_start_time></def_start_time><def_interval>15 min</def_interval><status>True</status>"
                   "<schedules><sch_number>1</sch_number><sch_detail><type>Standard</type><on_time>22:00</on_time>"
                   "<off_time>06:30</off_time><weekdays> M   F </weekdays><holidays>1 3     </holidays></sch_detail>"
                   "</schedules></resp>");
  struct Case {
    std::string attrs, reply;
  } cases[] = {{" id=\"0\"", "<resp error=\"11\">Error in XML Attribute Value</resp>"},
               {" id=\"4\"", "<resp error=\"11\">Error in XML Attribute Value</resp>"},
               {" id=\"x\"", "<resp error=\"11\">Error in XML Attribute Value</resp>"},
               {"", "<resp error=\"10\">Error in Data Access</resp>"}};
  for (const Case& c : cases)
    EXPECT_EQ(Reply_body("<cmd action=\"schedule_detail\"" + c.attrs + "/>"), Decl + c.reply) << c.attrs;
  // Schedule 1 still has its data, but with a count of 0 its id is out of range, so the count
  // decides and not the stored entries.
  Db_putval(0, gsp_count);
  EXPECT_EQ(Reply_body("<cmd action=\"schedule_detail\" id=\"1\"/>"),
            Decl + "<resp error=\"11\">Error in XML Attribute Value</resp>");
}
}  // namespace
