// Users of XML requests: access words from the stored codes, the recorded user level, the
// service code of the day (only with a site secret), screen log-ins, and the limits on credential
// checks (the lock-out of an address, the budgets per account and across addresses).
#include <unistd.h>

#include <filesystem>

#include "port/PORT-PROFILE.h"
#include "xml_fixture.h"

namespace {
class XmlUser : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    this_uconn = 1;
    dir_ = std::filesystem::temp_directory_path() / ("xmluser" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Profile_set_folder(dir_.c_str());
    // Supervisor row: code 1234, account 50 at position 1; HVAC All row (5): code 77, account 9
    // at position 3.
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(77, syst_auth_codes, 5);
    Db_putval(9, syst_acct_codes, 5, 3);
    for (int c = 1; c <= 4; c++) {
      Db_putval(255, syst_uconn_info, c);
      Db_putval(7, syst_auth_level, c);
    }
    Xml_clear_all_slots(&Xml_request_slots);
    Xml_user_request_start();
  }
  void TearDown() override {
    XmlDbTest::TearDown();
    Profile_set_folder(nullptr);
    std::filesystem::remove_all(dir_);
  }
  static void creds(const char* acct, const char* auth) {
    Xml_clear_all_slots(&Xml_request_slots);
    Xml_root* r = Xml_parse_copy(("<cmd" + std::string(acct ? std::string(" acct=\"") + acct + "\"" : "") +
                                  (auth ? std::string(" auth=\"") + auth + "\"" : "") + "/>")
                                     .c_str());
    Xml_get_request_attrs(Xml_of(r), &Xml_request_slots);
    Xml_free_tree(r);
    Xml_user_request_start();  // a new request
  }
  void set_secret(const char* s) { Profile_write_string("VQA82.INI", "Win 74", Service_code_secret_key, s); }
  std::filesystem::path dir_;
};

TEST_F(XmlUser, UserCodeOutcomes) {
  struct Case {
    const char* acct;
    const char* auth;
    uint16_t code;    // Xml_user_code
    uint16_t record;  // Xml_record_user_level
  } cases[] = {
      {"50", "1234", 257, 257},     // supervisor
      {"9", "77", 5 * 256 + 3, 5 * 256 + 3},
      {"9", "1234", 0xffff, 0},     // account of another level
      {"50", "1235", 0xffff, 0},    // wrong code
      {nullptr, "1234", 0xffff, 0}, // missing account
      {"50", nullptr, 0xffff, 0},   // missing code
      {"306", "1234", 0xffff, 0},   // beyond the account codes' range: no user for either reading
      {"257", "1234", 0xffff, 0},
      {"50", "100000", 0xffff, 0},  // beyond the authorization codes' range
      {"0", "0", 0xffff, 0},
      {"50x", "1234", 0xffff, 0},   // not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.acct ? c.acct : "-") + "/" + (c.auth ? c.auth : "-"));
    Login_reset_failures();
    creds(c.acct, c.auth);
    EXPECT_EQ(Xml_user_code(&Xml_request_slots), c.code);
    Db_putval(0, syst_xml_auth_acct_level);
    creds(c.acct, c.auth);
    EXPECT_EQ(Xml_record_user_level(&Xml_request_slots), c.record);
    // Only a user found is recorded (the byte keeps the low byte of the word).
    EXPECT_EQ(Db_getval(syst_xml_auth_acct_level) != 0, c.record != 0);
  }
}

TEST_F(XmlUser, AddressLockedOutAfterRepeatedFailuresAndFreedLater) {
  std::strcpy(Xml_client_address, "10.0.0.9");
  for (int i = 0; i < Login_fail_limit; i++) {
    EXPECT_FALSE(Login_locked_out());
    creds("50", "9999");
    EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff);
  }
  EXPECT_TRUE(Login_locked_out());
  // The right code is refused while locked out, and writes nothing.
  creds("50", "1234");
  EXPECT_EQ(Xml_record_user_level(&Xml_request_slots), 0);
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 0);
  // Another address is not affected.
  std::strcpy(Xml_client_address, "10.0.0.10");
  creds("50", "1234");
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 257);
  // After the lock-out time the first address may log in again.
  std::strcpy(Xml_client_address, "10.0.0.9");
  Port_advance_clock(Login_lockout_ms + 1);
  creds("50", "1234");
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 257);
}

// A locked address stays locked however many other addresses fail after it: more than the table
// of addresses holds.
TEST_F(XmlUser, LockHoldsWhileOtherAddressesFail) {
  std::strcpy(Xml_client_address, "127.0.0.1");
  for (int i = 0; i < Login_fail_limit; i++) {
    creds("50", "9999");
    Xml_user_code(&Xml_request_slots);
  }
  ASSERT_TRUE(Login_locked_out());
  for (int n : {40, 300}) {
    for (int i = 0; i < n; i++) {
      std::snprintf(Xml_client_address, sizeof Xml_client_address, "127.0.%d.%d", n, 2 + i);
      creds(std::to_string(1 + i % 99).c_str(), "9999");
      Xml_user_code(&Xml_request_slots);
    }
    std::strcpy(Xml_client_address, "127.0.0.1");
    EXPECT_TRUE(Login_locked_out()) << n;
    creds("50", "1234");
    EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff) << n;
  }
}

// An account's budget is spent by failures from any addresses: its secret is then not checked
// for anyone until the budget grows back, while another account's user still gets in.
TEST_F(XmlUser, AccountBudgetHoldsAgainstRotatingAddresses) {
  for (int i = 0; i < Login_account_budget; i++) {
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "10.1.0.%d", i + 1);
    creds("50", std::to_string(2000 + i).c_str());
    EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff);
  }
  std::strcpy(Xml_client_address, "10.1.1.1");  // an address that never failed
  creds("50", "1234");
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff);
  creds("9", "77");  // the HVAC user's account is not under attack
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 5 * 256 + 3);
  Port_advance_clock(Login_account_refill_ms);
  creds("50", "1234");
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 257);
}

// With the global budget spent across many accounts, only a clean address with a clean account is
// checked: a known user gets in; a failed address or an attacked account is refused.
TEST_F(XmlUser, GlobalBudgetLetsCleanUsersIn) {
  for (int i = 0; i < Login_global_budget; i++) {
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "10.2.0.%d", i + 1);
    creds(std::to_string(60 + i).c_str(), "4242");
    Xml_user_code(&Xml_request_slots);
  }
  std::strcpy(Xml_client_address, "10.2.1.1");
  creds("95", "4242");  // an account not failed yet, but from an address that fails now
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff);
  EXPECT_EQ(Login_checks_made(), uint64_t(Login_global_budget) + 1);
  creds("50", "1234");  // the address has failed: not checked
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff);
  EXPECT_EQ(Login_checks_made(), uint64_t(Login_global_budget) + 1);
  std::strcpy(Xml_client_address, "10.2.1.2");
  creds("61", "4242");  // an attacked account: not checked
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 0xffff);
  creds("50", "1234");
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 257);
  // The attacked account is checked again once its failures are old enough, even while the
  // global budget is kept spent.
  Port_advance_clock(Login_account_memory_ms);
  for (int i = 0; i < Login_global_budget; i++) {
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "10.2.2.%d", i + 1);
    creds("96", "4242");
    Xml_user_code(&Xml_request_slots);
  }
  std::strcpy(Xml_client_address, "10.2.3.1");
  creds("61", "4242");
  uint64_t before = Login_checks_made();
  Xml_user_code(&Xml_request_slots);
  EXPECT_EQ(Login_checks_made(), before + 1);
}

// The guessing rate under the limits: an attacker with a new address for every request, guessing
// every two seconds for six simulated hours, gets no more checks than the budgets grant, whether
// it aims at the service code or spreads its guesses over every account code.
TEST_F(XmlUser, GuessingRateUnderTheLimits) {
  set_secret("a-site-secret-of-this-store");
  const uint64_t span = 6 * 3600 * 1000ull, step = 2000;
  uint64_t n = 0;
  auto address = [&] {
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "127.%d.%d.%d", int(n >> 16 & 255),
                  int(n >> 8 & 255), int(n & 255));
  };
  for (uint64_t t = 0; t < span; t += step, n++) {
    address();
    Xml_clear_all_slots(&Xml_request_slots);
    Xml_root* r = Xml_parse_copy(("<cmd eds_only=\"1\" auth=\"" + std::to_string(10000 + n % 90000) + "\"/>").c_str());
    Xml_get_request_attrs(Xml_of(r), &Xml_request_slots);
    Xml_free_tree(r);
    Xml_user_request_start();
    Xml_login(nullptr, &Xml_request_slots);
    Port_advance_clock(step);
  }
  EXPECT_LE(Login_checks_made(), Login_account_budget + span / Login_account_refill_ms);
  // Every account code in turn: the global budget and one check per account and memory time.
  Login_reset_failures();
  for (uint64_t t = 0; t < span; t += step, n++) {
    address();
    creds(std::to_string(1 + n % Xml_acct_code_max).c_str(), std::to_string(10000 + n % 90000).c_str());
    Xml_user_code(&Xml_request_slots);
    Port_advance_clock(step);
  }
  EXPECT_LE(Login_checks_made(), Login_global_budget + span / Login_global_refill_ms +
                                     Xml_acct_code_max * (span / Login_account_memory_ms + 1));
}

TEST_F(XmlUser, OneRequestCountsOneFailureAndSuccessClearsTheCount) {
  for (int i = 0; i < Login_fail_limit - 1; i++) {
    creds("50", "1");
    // Several looks at the same wrong credentials in one request count once.
    Xml_user_code(&Xml_request_slots);
    Xml_user_code(&Xml_request_slots);
    Xml_record_user_level(&Xml_request_slots);
  }
  EXPECT_FALSE(Login_locked_out());
  creds("50", "1234");
  EXPECT_EQ(Xml_user_code(&Xml_request_slots), 257);
  for (int i = 0; i < Login_fail_limit - 1; i++) {
    creds("50", "1");
    Xml_user_code(&Xml_request_slots);
  }
  EXPECT_FALSE(Login_locked_out());
}

// A pair that no stored pair can match is no guess: it is not counted against anyone.
TEST_F(XmlUser, PairsThatCannotMatchAreNotCounted) {
  for (int i = 0; i < 2 * Login_fail_limit; i++) {
    EXPECT_EQ(Login_lookup_auth_code(0, 50), 0);
    EXPECT_EQ(Login_lookup_auth_code(1234, 0), 0);
    EXPECT_EQ(Login_lookup_auth_code(1234, 306), 0);  // compared whole, no account code is 306
  }
  EXPECT_EQ(Login_checks_made(), 0u);
  EXPECT_FALSE(Login_locked_out());
  EXPECT_EQ(Login_lookup_auth_code(1234, 50), 257);
}

TEST_F(XmlUser, ServiceCodeOnlyWithSiteSecret) {
  char code[6];
  EXPECT_FALSE(Service_code_of_day(code));
  EXPECT_STREQ(code, "");
  EXPECT_FALSE(Xml_check_service_code("00000"));
  set_secret("short");  // too short to count as a secret
  EXPECT_FALSE(Service_code_of_day(code));
  set_secret("a-site-secret-of-this-store");
  ASSERT_TRUE(Service_code_of_day(code));
  EXPECT_EQ(std::strlen(code), 5u);
  EXPECT_TRUE(Xml_check_service_code(code));
  EXPECT_TRUE(Xml_check_service_code((std::string(code) + "77").c_str()));
  EXPECT_FALSE(Xml_check_service_code(std::string(code, 4).c_str()));
  // Another secret gives another code (for this date, with overwhelming likelihood).
  char other[6];
  set_secret("another-site-secret-xyz");
  ASSERT_TRUE(Service_code_of_day(other));
  EXPECT_STRNE(code, other);
}

TEST_F(XmlUser, FrontEndLogin) {
  set_secret("a-site-secret-of-this-store");
  char code[6];
  ASSERT_TRUE(Service_code_of_day(code));
  auto login = [&](const std::string& attrs) {
    Xml_clear_all_slots(&Xml_request_slots);
    Xml_root* r = Xml_parse_copy(("<cmd " + attrs + "/>").c_str());
    Xml_get_request_attrs(Xml_of(r), &Xml_request_slots);
    Xml_user_request_start();
    uint16_t w = Xml_login(Xml_of(r), &Xml_request_slots);
    Xml_free_tree(r);
    return w;
  };
  EXPECT_EQ(login("eds_only=\"1\" tessaro_only=\"1\" auth=\"" + std::string(code) + "\""), 323);
  EXPECT_EQ(login("tessaro_only=\"1\" auth=\"" + std::string(code) + "\""), 324);
  EXPECT_EQ(login("eds_only=\"1\" auth=\"12\""), 0);
  EXPECT_EQ(login("auth=\"" + std::string(code) + "\""), 0);  // no front-end attribute
  set_secret("");
  EXPECT_EQ(login("eds_only=\"1\" auth=\"" + std::string(code) + "\""), 0);
}

TEST_F(XmlUser, ScreenLoginCheck) {
  Db_puts("4711", syst_auth_cs_pass, 1);
  Db_putval(3, syst_auth_cs_level, 1);
  Db_puts("", syst_auth_cs_pass, 2);
  EXPECT_EQ(Login_check("4711", 0), 0);
  EXPECT_EQ(Db_getval(syst_auth_cs_user), 0);
  EXPECT_EQ(Db_getval(syst_auth_acct_level, 1), 3 * 256 + 257);
  Db_putval(0, syst_auth_acct_level, 1);
  EXPECT_EQ(Login_check("4712", 0), 2);
  EXPECT_EQ(Login_check("", 1), 2);  // an empty stored password never matches
  EXPECT_EQ(Db_getval(syst_auth_acct_level, 1), 0);
  // Service code of the day for user 0: only with a secret.
  char code[6];
  EXPECT_EQ(Login_check("00000", 0), 2);
  set_secret("a-site-secret-of-this-store");
  ASSERT_TRUE(Service_code_of_day(code));
  EXPECT_EQ(Login_check(code, 1), 2);  // not for other users
  EXPECT_EQ(Login_check(code, 0), 0);
  EXPECT_EQ(Db_getval(syst_auth_acct_level, 1), 257);
  // Another connection logged in: this one is logged out and refused.
  Db_putval(1, syst_uconn_info, 2);
  Db_putval(1, syst_auth_level, 2);
  Db_putval(0, syst_auth_level, 1);
  EXPECT_EQ(Login_check("4711", 0), 1);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
}

TEST_F(XmlUser, ScreenLoginLockedOut) {
  Db_puts("4711", syst_auth_cs_pass, 1);
  for (int i = 0; i < Login_fail_limit; i++) {
    Xml_user_request_start();
    EXPECT_EQ(Login_check("1", 0), 2);
  }
  Xml_user_request_start();
  EXPECT_EQ(Login_check("4711", 0), 2);
  Port_advance_clock(Login_lockout_ms + 1);
  EXPECT_EQ(Login_check("4711", 0), 0);
}
}  // namespace

namespace {
// The next request starts without the last one's user; the stored word of the last log-in stays.
TEST_F(XmlUser, NextRequestStartsWithoutTheLastUser) {
  creds("50", "1234");
  ASSERT_EQ(Xml_record_user_level(&Xml_request_slots), 257);
  Xml_session_word = 257;
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 257);
  Xml_user_request_start();
  EXPECT_EQ(Xml_session_word, 0);
  EXPECT_EQ(Db_getval(syst_xml_auth_acct_level), 257);
}
}  // namespace
