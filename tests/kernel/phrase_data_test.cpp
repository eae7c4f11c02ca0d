// The language data: every phrase number the system's texts quote has exactly that English text,
// every option list whose items are given has exactly those items, and the sources pass the checker.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/KERNEL.h"
#include "tests/test_paths.h"

namespace {

// Phrases quoted with two texts; the text of the quotation that specifies the phrase holds.
const std::map<int, std::string> resolved_conflicts = {
    {2608, "OffLn"},  // the other quotation is the format of the line the phrase stands in
    {4132, "Can't change - alarm still active!\n\n     Press 1 to continue."},  // quoted whole vs. cut
    {4169, "Press the service pin\nlocated on %s"},                              // quoted whole vs. cut
    // quoted line by line; the question box shows all of it, as its sibling questions do
    {4159, "\nPlease confirm request to\ntemporarily disable history\ncollection.\n\n  Press key 1 to CONFIRM\n  Press key 2 to CANCEL"},
};

// Turns the two characters backslash and n into one line feed and copies everything else as it
// stands. The phrase index holds one phrase per line, so a line feed inside a text has to be
// written this way. Other escapes are not known here: a backslash followed by t stays two
// characters, and in two backslashes followed by n the first is copied while the second still
// forms a line feed with the n.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The length test comes before the look at the next character, so a backslash at the very end
    // of the text is copied as an ordinary character.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      // Steps over the n as well, together with the loop's own increment; otherwise the letter
      // would be copied behind the line feed.
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Reads the index line by line and compares each quoted text with what the phrase tables give for
// language 0, English. Mismatches are reported with their phrase number and the loop goes on, so
// one run lists them all.
TEST(PhraseData, EveryQuotedPhraseHasItsText) {
  std::ifstream in(std::string(SHARED_INDEX) + "/phrases.tsv");
  // The index lies outside the test itself and may be absent; the test is then skipped, not
  // failed.
  if (!in) GTEST_SKIP() << "no phrase index at " << SHARED_INDEX;
  // Called at the start of this test and not left to another one, because tests can be run singly
  // or in a different order.
  Build_mmi_name_tables();
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    // Empty lines and lines starting with # carry no phrase; the number conversion below would
    // throw on them.
    if (line.empty() || line[0] == '#') continue;
    // The columns are number, text and whatever follows. When there is no second tab, t2 is npos
    // and the length computed for the text is larger than the line, which substr cuts down to the
    // end of the line. A data line must have at least the first tab.
    size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    int number = std::stoi(line.substr(0, t1));
    // The text is cut out first and unescaped afterwards, so the tab positions found in the raw
    // line stay valid.
    std::string text = Unescape(line.substr(t1 + 1, t2 - t1 - 1));
    auto c = resolved_conflicts.find(number);
    // For a phrase quoted in two ways, the quotation that does not hold is passed over and the one
    // that does is compared like any other. For 2608, a line with "OffLn" is checked and a line
    // with another text is skipped without being counted.
    if (c != resolved_conflicts.end() && c->second != text) continue;
    EXPECT_EQ(Get_phrase_in_lang(number, 0), text) << "phrase " << number;
    ++checked;
  }
  // Guards against a test that passes because it compared almost nothing, as with an empty or
  // cut-off index. Skipped quotations do not count towards the number, so new entries in
  // resolved_conflicts can lower it.
  EXPECT_GT(checked, 880);
  // The loop above may have skipped each quotation of a conflicting phrase, for instance if the
  // chosen text differs from both. Comparing the chosen texts directly makes sure that these
  // phrases are checked at least once.
  for (const auto& [number, text] : resolved_conflicts) EXPECT_EQ(Get_phrase_in_lang(number, 0), text);
}

// Message phrases quoted in tables and running text that the phrase index does not carry: error
// boxes and progress lines of the state files, the texts of the database transfer to a unit, and
// the other message phrases given with their number. Each must read exactly as quoted.
const std::map<int, std::string> table_phrases = {
    {4004, "Deleting Alarm Config..."},
    {4006, "Denied: %d Comtrol point(s) are in use"},
    {4007, "Denied: %d ZOZ point(s) are in use"},
    {4011, "Error: Limit of installed files reached."},
    {4018, "I/O:  F2=VQ2CM  F3=Controller  F4=VURID"},
    {4019, "I/O:  F2=VQ2CM  F3=Controller  F4=ZOZ"},
    {4021, "Input Error"},
    {4063, "Unknown error"},
    {4086, "VQ2-SC740 Unit %d is preparing for the File Transfer..."},
    {4087, "VQ2-SC740 Unit %d is Resetting and Updating to the New Database..."},
    {4088, "Cannot create file"},
    {4089, "Cannot open file"},
    {4091, "Database Load Error"},
    {4092, "Database Save Error"},
    {4093, "Error"},
    {4094, "Error in DB Load preparation"},
    {4095, "Error in DB Save preparation"},
    {4096, "Error writing final block of"},
    {4097, "Error writing to file"},
    {4098, "Existing Database Files:"},
    {4099, "Existing Database Files compatible with Version %s:"},
    {4100, "Invalid File Description"},
    {4101, "Invalid File Name"},
    {4102, "Load Database to VQ2-SC740 Unit %d - Opening Screen"},
    {4103, "Loaded %d parameters from"},
    {4105, "OK to proceed to Step 1 of the Loading Process?"},
    {4106, "OK to Reset VQ2-SC740 Unit %d now and Update to the New Database?"},
    {4107, "OK to transfer %s to the Staging Area of VQ2-SC740 Unit %d now?"},
    {4109, "Save Database to Disk File from VQ2-SC740 Unit %d"},
    {4110, "Saved %d parameters (%d bytes) to"},
    {4114, "Step 1 of 3: Choose a file to be transferred to VQ2-SC740 Unit %d"},
    {4115, "Step 2 of 3: Transfer File to the VQ2-SC740 Staging Area"},
    {4116, "Step 3 of 3: Reset VQ2-SC740 Unit %d to Update to the New Database"},
    {4117, "THIS IS YOUR FINAL CHANCE TO CANCEL THE LOAD PROCESS!!!"},
    {4119, "Transferring %s to Staging Area of VQ2-SC740 Unit %d..."},
    {4120, "WARNING:\t All Collected History in the VQ2-SC740"},
    {4121, "while loading Parameter"},
    {4122, "while reading Header Info of"},
    {4123, "while saving Parameter"},
    {4124, "while writing Header Info of"},
    {4125, "\t \t will be lost when you execute Step 3."},
    {4126, "\t \t will be lost when you execute this step."},
};

// The texts are compared as stored, before any values are filled in, so placeholders such as %d
// and %s must match in kind and position. Changing one of them in a phrase alters which arguments
// fit it, not just its wording. Blanks and tabs count as well: 4125 and 4126 begin with tab,
// blank, tab, blank.
TEST(PhraseData, PhrasesQuotedInTablesHaveTheirText) {
  Build_mmi_name_tables();
  for (const auto& [number, text] : table_phrases)
    EXPECT_EQ(Get_phrase_in_lang(number, 0), text) << "phrase " << number;
}

// One option list and the options it must show. Each item carries its own value, because the
// position in the vector says nothing about it: list 4390 starts at 11, and list 4368 gives just
// the values 0, 3 and 40.
struct Given_list {
  // Written as a plain number or as a LIS_ constant; both are codes that Get_list_record takes.
  unsigned code;
  // Must not be empty and must be in ascending order of value, since the test takes the last item
  // as the highest one. Gaps are allowed, as between 193 and 200 in list 4545.
  std::vector<std::pair<int, const char*>> items;  // value, English text
};

// Option lists whose items the system's texts give (values not listed are authored). Lists given
// only by name stand on codes of their own and are reached through their names.
const std::vector<Given_list> given_lists = {
    {4312, {{0, "Closed"}, {1, "Open"}}},
    {4316, {{0, "None"}, {1, "OI"}, {2, "CT"}, {3, "Bitzer"}}},
    {4318, {{0, "OK"}, {1, "Low"}}},
    {4322, {{0, "Cutout"}, {1, "Startup"}, {2, "Normal Operation"}, {3, "Cutin"}, {4, "Defrosting"}, {5, "Terminated Defrost"}, {6, "Start After Defrost"}, {7, "Low Superheat"}, {8, "Sensor failure"}, {9, "Valve In Manual"}, {10, "Box Door Shutdown"}, {11, "External Shutdown"}, {12, "Service Shutdown"}, {13, "Area Control"}, {14, "Coil Conditioning"}, {15, "KRZ Off"}, {16, "Forced Closed"}, {17, "Defrost Delay"}, {18, "SubCool Ctrl"}, {19, "SuperHeat Ctrl"}}},
    {4324, {{0, "C/O"}, {1, "Start"}, {2, "Norml"}, {3, "C/I"}, {4, "Dfrst"}, {5, "TrmDf"}, {6, "SADef"}, {7, "LoSup"}, {8, "SnsrF"}, {9, "Mnual"}, {10, "BxDrS"}, {11, "ExSht"}, {12, "SvcSh"}, {13, "AreaC"}, {14, "CoilC"}, {15, "KVOff"}, {16, "Closd"}, {17, "Delay"}, {18, "SCool"}, {19, "SHeat"}}},
    {4332, {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}, {4, "E"}, {5, "F"}, {6, "G"}, {7, "H"}, {8, "I"}, {9, "J"}, {10, "K"}, {11, "L"}, {12, "M"}, {13, "N"}, {14, "O"}, {15, "P"}, {16, "Q"}, {17, "R"}, {18, "S"}, {19, "T"}, {20, "U"}, {21, "V"}, {22, "W"}, {23, "X"}, {24, "Y"}, {25, "Z"}, {26, " "}}},
    {4335, {{0, "Off"}, {1, "On"}}},
    {4338, {{0, "Auto"}, {1, "Manual On"}, {2, "Manual Off"}}},
    {4339, {{0, "Auto"}, {1, "Manual"}}},
    {4341, {{0, "Auto"}, {1, "Manual On"}, {2, "Manual Off"}, {3, "Timed On"}}},
    {4342, {{0, "PWRLK"}, {1, "VQ2-SC740"}, {2, "CUTL/SIEM"}}},
    {4344, {{0, "Gondola Bal"}, {1, "Gondola Red"}, {2, "Neon"}, {3, "Cornice"}, {4, "Perimeter"}, {5, "Case Down"}, {6, "Case Lights"}, {7, "Pharmacy"}, {8, "Produce"}, {9, "Meat Room"}, {10, "Meat Sales"}, {11, "Deli"}, {12, "Deli Work"}, {13, "Deli Sales"}, {14, "Fish"}, {15, "Fish Sales"}, {16, "Bakery"}, {17, "Bakery Sales"}, {18, "Floral Dept"}, {19, "Spotlights"}, {20, "Checkout"}, {21, "Vestibule"}, {22, "Sign Lights"}, {23, "Canopy"}, {24, "Outside"}, {25, "Parking Lot"}, {26, "Uplight"}, {27, "50% Sales"}, {28, "Emergency"}, {29, "Mural Lights"}, {30, "Deli/Fish"}, {31, "J Fixture"}, {32, "Neon Sign"}, {33, "User Def."}}},
    {4345, {{0, "On"}, {1, "Off"}, {2, "Manual On"}, {3, "Manual Off"}, {4, "Override Switch"}, {5, "Burglar Override"}, {6, "Fire Override"}, {7, "Manager Override"}, {8, "Down - Dem Limit"}, {9, "Timed On"}, {10, "Off (pre delay)"}, {11, "Off (min off)"}, {12, "On (post delay)"}, {13, "On (min on)"}, {14, "Off - Shtdn input"}, {15, "Down - Load Shed"}, {16, "Down-Lshd Startup"}}},
    {4346, {{10, "Standard"}, {11, "Relative"}}},
    {4347, {{0, "Disabled"}, {1, "Enabled"}}},
    {4349, {{1, "First"}, {2, "Second"}, {3, "Third"}, {4, "Fourth"}, {5, "Last"}}},
    {4353, {{0, "Off"}, {1, "OK"}, {2, "Resetting"}, {3, "Bypass On Fault"}, {4, "Bypass On No Proof"}, {5, "Bypass On Pressure"}}},
    {4354, {{0, "Closed"}, {1, "Open"}, {2, "Manual Closed"}, {3, "Manual Open"}}},
    {4355, {{0, "Off"}, {1, "Turning Off:Vfy"}, {2, "Off-No Response"}, {3, "On"}, {4, "Turning On:Vfy"}, {5, "On-No Response"}, {6, "Manual On"}, {7, "Manual Off"}, {8, "On-Split"}, {9, "On-Minimum Run"}, {10, "Off-Split"}}},
    {4356, {{0, "Maintaining Capacity"}, {1, "Increasing Capacity"}, {2, "Decreasing Capacity"}, {3, "Unloading on hi disch"}, {4, "Shutdown On Error"}, {5, "System Pumpdown"}, {6, "Charging system"}, {7, "System Satisfied"}, {8, "Start Up"}, {9, "Shutdown Lo Suct"}, {10, "Shutdown Hi Disch"}, {11, "Shutdown On Phase"}, {12, "Shutdown by high side"}, {13, "Shutdown on OI Calc"}, {14, "Shutdown for defrost"}}},
    {4357, {{0, "Reciprocating"}, {1, "Screw-nonslide"}}},
    {4358, {{0, "Shutdown On Error"}, {1, "Manual On"}, {2, "Manual Off"}, {3, "On"}, {4, "Off"}, {5, "Turning On:Vfy"}, {6, "Turning Off:Vfy"}, {7, "Off-Resetting Inv"}, {8, "Off-Resetting Oil"}, {9, "On-No Response"}, {10, "Off-No Response"}, {11, "Locked On"}, {12, "Locked Off on Oil"}, {13, "On-Resetting Oil"}, {14, "Shutdown Lo Suct"}, {15, "Shutdown Hi Disch"}, {16, "Shutdown Hi Temp"}, {17, "Shutdown On Phase"}, {18, "Shutdown by high side"}, {19, "Shutdown Lo Disch"}, {20, "Shutdown on OI Calc"}, {21, "Shutdown for defrost"}}},
    {4359, {{0, "Start Up"}, {1, "System Satisfied"}, {2, "Maintaining Capacity"}, {3, "Increasing Capacity"}, {4, "Decreasing Capacity"}, {5, "Shutdown On Phase"}, {6, "High Pressure"}}},
    {4362, {{0, "Off"}, {1, "Turning Off:Vfy"}, {2, "Off-No Response"}, {3, "On"}, {4, "Turning On:Vfy"}, {5, "On-No Response"}, {6, "Forced On-High Press"}, {7, "Off-Freeze Protect"}, {8, "Off-Dumping"}, {9, "Pump On-No Flow"}, {10, "Off-On Sump Level"}, {11, "Manual On"}, {12, "Manual Off"}}},
    {4365, {{0, "Thermostat Cutin"}, {1, "Thermostat Cutout"}, {2, "Drip Down"}, {3, "Defrosting"}, {4, "Manual Defrost"}, {5, "Temp Control, Man On"}, {6, "Temp Control, Man Off"}, {7, "Shutdown"}, {8, "Pump-Out"}, {9, "Equalize"}}},
    {4366, {{0, "OK"}, {1, "Alarm"}, {2, "Defrost PD"}, {3, "Defrosting"}, {4, "Off"}, {5, "Off"}, {6, "Off"}, {7, "Off"}}},
    {4367, {{0, "N/A"}, {1, "Pre delay"}, {2, "Wait"}, {3, "Active"}, {4, "Alarm Delay"}}},
    {4368, {{0, "R12"}, {3, "R22"}, {40, "RX"}}},
    {4369, {{0, "No"}, {1, "Yes"}}},
    {4371, {{0, "Dropleg Temp"}, {1, "Disch Press"}, {2, "Sat Cond Temp"}, {3, "Avg Cond Temp"}, {4, "Dropleg Press"}}},
    {4380, {{0, "VQ2-SC740"}, {1, "740/Subcool"}, {2, "VQC 16x"}, {3, "NA"}, {4, "NA"}, {5, "DCU"}, {6, "Generic"}}},
    {4384, {{0, "None"}, {1, "Solenoid"}, {2, "EEPR"}}},
    {4386, {{0, "None"}, {1, "Hot Gas"}, {2, "Time off"}, {3, "Air"}, {4, "Electric"}}},
    {4387, {{0, "No"}, {1, "Send"}, {2, "Rec"}}},
    {4390, {{11, "Voltage"}, {12, "No Voltage"}, {13, "Latching"}, {14, "Closed"}, {15, "Open"}}},
    {4391, {{13, "N-Open"}, {14, "N-Closed"}}},
    {4392, {{91, "0-10 Volts"}, {92, "10-0 Volts"}, {93, "0-5 Volts"}, {94, "Max Steps"}}},
    {4393, {{91, "0-10 Volts"}, {92, "10-0 Volts"}, {93, "0-5 Volts"}}},
    {4395, {{0, "Stay unchanged"}, {1, "Maximum output"}, {2, "Minimum output"}, {3, "Predefined value"}}},
    {4397, {{1, "Cut In/Out"}, {2, "Target"}}},
    {4403, {{0, "None"}, {1, "Air cooled"}, {2, "Evaporative"}, {3, "Water Cooled"}}},
    {4404, {{0, "None"}, {1, "Air cooled"}}},
    {4407, {{0, "Box"}, {1, "Multi deck"}, {2, "Single deck"}, {3, "Reach-In"}, {4, "Service"}, {5, "Miscellaneous"}}},
    {4408, {{0, "Defrost sensor"}, {1, "Disch air snsr"}, {2, "On/Off Input"}, {3, "None"}, {4, "Hot gas return"}}},
    {4419, {{1, "Jan"}, {2, "Feb"}, {3, "Mar"}, {4, "Apr"}, {5, "May"}, {6, "Jun"}, {7, "Jul"}, {8, "Aug"}, {9, "Sep"}, {10, "Oct"}, {11, "Nov"}, {12, "Dec"}}},
    {4420, {{1, "Mon"}, {2, "Tue"}, {3, "Wed"}, {4, "Thu"}, {5, "Fri"}, {6, "Sat"}, {7, "Sun"}}},
    {4422, {{0, "Disabled"}, {1, "Log Only"}, {2, "Normal"}, {3, "Severe"}, {4, "Critical"}, {5, "<Delete>"}}},
    {4423, {{0, "Disabled"}, {1, "Log Only"}, {2, "Enabled"}, {3, "<Delete>"}}},
    {4424, {{0, "Disabled"}, {1, "Log Only"}, {2, "Normal"}, {3, "Severe"}, {4, "Critical"}}},
    {4425, {{0, "Disabled"}, {1, "Log Only"}, {2, "Enabled"}}},
    {4426, {{0, "Time"}, {1, "Ack"}, {2, "Clear"}, {3, "Time/Rep"}, {4, "Ack/Rep"}}},
    {4429, {{0, "s"}, {1, "m"}}},
    {4430, {{0, "seconds"}, {1, "minutes"}}},
    {4431, {{0, "sec"}, {1, "min"}, {2, "hour"}}},
    {4433, {{0, "If above"}, {1, "If below"}}},
    {4434, {{0, "Alarm if above"}, {1, "Alarm if below"}}},
    {4435, {{0, "If On"}, {1, "If Off"}, {2, "If Cycles above"}}},
    {4436, {{0, "Alarm if ON"}, {1, "Alarm if OFF"}, {2, "Cycles"}}},
    {4438, {{0, "Supervisor"}, {1, "Complete Sys."}, {2, "Refrig All"}, {3, "Refrig Set"}, {4, "HVAC All"}, {5, "HVAC Set"}, {6, "Alarms"}, {7, "View Only"}}},
    {4439, {{1, "Keypad"}, {2, "Local"}, {3, "Modem"}, {4, "Network"}}},
    {4453, {{0, "-"}, {1, "X"}, {2, "D"}, {3, "N"}}},
    {4454, {{0, "Not selected"}, {1, "Enabled"}, {2, "Day"}, {3, "Night"}}},
    {4456, {{0, "Down - Fire"}, {1, "Down - Smoke"}, {2, "Down - Phase Loss"}, {3, "Down - Dem Limit"}, {4, "System Satisfied"}, {5, "Maint. Capacity-Cool"}, {6, "Incr. Capacity-Cool"}, {7, "Decr. Capacity-Cool"}, {8, "Maint. Capacity-Heat"}, {9, "Incr. Capacity-Heat"}, {10, "Decr. Capacity-Heat"}, {11, "Dehumidify"}, {12, "Offline"}, {13, "No Status Received"}, {14, "Proof failure"}, {15, "Fan Lockout"}, {16, "Econ - Dmpr Open"}, {17, "Econ - Cool On"}, {18, "Cool - Dmpr LkOut"}, {19, "CO2 Override"}, {20, "Ambient Lockout"}, {21, "Shutdn-Digital input"}, {22, "Down - Load Shed"}, {23, "Down-Lshd Startup"}}},
    {4457, {{0, "Manual Off"}, {1, "Manual On"}, {2, "Locked Out on No Fan"}, {3, "Off-Ambient Lock"}, {4, "Off-Freeze Protect"}, {5, "On"}, {6, "On-Verifying"}, {7, "On-No Response"}, {8, "Off"}, {9, "Off-Verifying"}, {10, "Off-No Response"}, {11, "On-Dehumidifying"}, {12, "Desired"}, {13, "Max suction lock"}, {14, "Off-Pre Delay"}, {15, "On-Post Delay"}, {16, "On-Minimum Run"}, {17, "Off-Freeze Delay"}, {18, "Morning Start"}}},
    {4458, {{0, "Manual Off"}, {1, "Manual On"}, {2, "Locked Out on No Fan"}, {3, "Off-Ambient Lock"}, {4, "Off-Freeze Protect"}, {5, "On"}, {6, "On-Verifying"}, {7, "On-No Response"}, {8, "Off"}, {9, "Off-Verifying"}, {10, "Off-No Response"}, {11, "On-Dehumidifying"}, {12, "Desired"}, {13, "Max suction lock"}, {14, "Off-Pre Delay"}, {15, "On-Post Delay"}, {16, "On-Minimum Run"}, {17, "Off-Freeze Delay"}, {18, "Morning Start"}}},
    {4459, {{0, "N/A"}}},
    {4461, {{0, "Manual Off"}, {1, "Manual On"}, {2, "Locked Out on No Fan"}, {3, "Off-Ambient Lock"}, {4, "Off"}, {5, "Off-Verifying"}, {6, "Off-No Response"}, {7, "On"}, {8, "On-Verifying"}, {9, "On-No Response"}, {10, "On-Dehumidifying"}, {11, "Desired"}, {12, "Low Fire"}, {13, "Locked Hi Supply"}, {14, "Off-Pre Delay"}, {15, "On-Post Delay"}, {16, "On-Minimum Run"}, {17, "Morning Start"}}},
    {4462, {{0, "Manual Off"}, {1, "Manual On"}, {2, "Off"}, {3, "Off-Verifying"}, {4, "Off-No Response"}, {5, "On-Verifying"}, {6, "On-No Response"}, {7, "On"}, {8, "On Low"}, {9, "On High"}, {10, "Bypass On Fault"}, {11, "Resetting"}, {12, "Bypass On No Proof"}, {13, "Locked Out"}, {14, "Off-Pre Delay"}, {15, "On-Post Delay"}}},
    {4464, {{0, "Humidity"}, {1, "Calc In Dew"}, {2, "Inside Dew"}, {3, "Calc OutDew"}, {4, "Outside Dew"}}},
    {4449, {{0, "Meat Box"}, {1, "FzMeat Bx"}, {2, "Hold Box"}, {3, "Poul Box"}, {4, "Fish Box"}, {5, "FzFish Bx"}, {6, "Dairy Box"}, {7, "Prod Box"}, {8, "Icream Bx"}, {9, "FzFood Bx"}, {10, "Bakery Bx"}, {11, "Meat Prep"}, {12, "Prod Prep"}, {13, "User Def."}, {14, "MD Cheese"}, {15, "MD Juice"}, {16, "MD Meat"}, {17, "MDFZ Meat"}, {18, "MDFZ Food"}, {19, "MDFZ Veg"}, {20, "MDFZ Bak"}, {21, "MDFZ Fish"}, {22, "Pkg Deli"}, {23, "Produce"}, {24, "MD Dairy"}, {25, "User Def."}, {26, "SD Meat"}, {27, "SDFZ Meat"}, {28, "SD Fish"}, {29, "SDFZ Fish"}, {30, "SD Icream"}, {31, "SD Juice"}, {32, "SDFZ Food"}, {33, "SDFZ Veg"}, {34, "SDFZ Bak"}, {35, "Is Cheese"}, {36, "Is Prod"}, {37, "SD Dairy"}, {38, "User Def."}, {39, "RI Icream"}, {40, "RI Juice"}, {41, "RIFZ Food"}, {42, "RIFZ Veg"}, {43, "RIFZ Bak"}, {44, "User Def."}, {45, "Srv Meat"}, {46, "Srv Fish"}, {47, "Srv Deli"}, {48, "User Def."}, {49, "Prep Food"}, {50, "Salad Bar"}, {51, "Floral"}, {52, "Cakes"}, {53, "Beverage"}, {54, "Produce"}, {55, "User Def."}}},
    {4477, {{0, "Cool 2"}, {1, "Heat 1"}}},
    {4478, {{0, "Smoke Det"}, {1, "Clogd Filter"}}},
    {4480, {{0, "AHU"}, {1, "RTU"}, {2, "RTC"}, {3, "SC4"}, {7, "Generic"}}},
    {4481, {{0, "Leak"}, {1, "HGM"}, {2, "IR-F4-R"}, {3, "Leak 10V"}}},
    {4486, {{0, "1-Speed"}, {1, "2-Speed"}, {2, "Variable VO"}, {3, "Variable KWD"}}},
    {4487, {{0, "Single Fan"}, {1, "Multi. Fan"}, {2, "2-Speed"}}},
    {4492, {{0, "None"}, {1, "Cooling"}, {2, "Desiccant Whl"}, {3, "Reheat"}}},
    {4495, {{0, "None"}, {1, "VQ2-SC740"}, {2, "VQC 16x"}, {3, "Sensor"}, {4, "Dynamic"}}},
    {4499, {{0, " "}, {1, "psi"}, {2, "Bar"}, {3, "\xB0" "F"}, {4, "\xB0" "C"}, {5, "%"}, {6, "ppm"}, {7, "V"}, {8, "Amp"}, {9, "kW"}, {10, "kWh"}, {11, "Hz"}, {12, "gpm"}, {13, "fps"}, {14, "pH"}, {15, "\xB0" "F"}, {16, "\xB0" "C"}, {17, "min"}, {18, "hr"}, {19, "sec"}, {20, "fc"}, {21, "lpm"}, {22, "lps"}, {23, "hp"}, {24, "RPM"}, {25, "lx"}}},
    {4503, {{0, "VQC 161"}, {1, "VQC 164"}, {2, "VQC 165"}}},
    {4506, {{0, "Time"}, {1, "Case Temp"}, {2, "Defrost Temp"}, {3, "Liquid In Temp"}, {4, "Gas Out Temp"}}},
    {4507, {{0, "Time"}, {1, "Case Temp"}, {2, "Defrost Temp"}}},
    {4520, {{0, "None"}, {1, "Electric"}, {2, "Hot Gas"}, {3, "Warm Liquid"}, {4, "Reverse Air"}, {5, "Passive"}}},
    {4521, {{0, "Time"}, {1, "Defrost Temp"}, {2, "Contact Close"}, {3, "Contact Open"}}},
    {4530, {{0, "Offline"}, {1, "Online"}, {2, "Startup"}, {3, "Error"}}},
    {4531, {{0, "Off"}, {1, "05 Secs"}, {2, "30 Secs"}, {3, "01 Min"}, {4, "02 Mins"}, {5, "10 Mins"}, {6, "30 Mins"}, {7, "01 Hr"}}},
    {4534, {{2, "Not selected"}, {3, "01 Min"}, {4, "02 Mins"}, {5, "10 Mins"}, {6, "30 Mins"}, {7, "01 Hr"}}},
    {4539, {{0, "Standard"}, {1, "Alternate"}, {2, "User Def."}}},
    {4543, {{0, "Defrost"}, {1, "Discharge"}, {2, "Space"}, {3, "Return"}, {4, "Temp"}, {5, "Liquid in"}, {6, "Refr. in"}, {7, "Gas out"}, {8, "Refr. out"}}},
    {4545, {{0, "Low case temp"}, {1, "High case temp"}, {2, "Sensor failure"}, {3, "Sensor failure"}, {4, "Sensor failure"}, {5, "Sensor failure"}, {6, "Low Superheat"}, {7, "Defrost exceeded"}, {8, "Fan start timeout"}, {9, "Drip pan clogged"}, {10, "Box door open"}, {11, "Power failure"}, {12, "Hardware failure"}, {13, "KRZ NTC error"}, {14, "KRZ release error"}, {15, "Sensor failure"}, {16, "Sensor failure"}, {17, "Sensor failure"}, {18, "Phase Loss"}, {19, "High desuperheat"}, {20, "High Pressure"}, {21, "Low Pressure"}, {22, "High Temperature"}, {23, "Low Temperature"}, {24, "Compressor failed"}, {25, "Comp. short cycle"}, {26, "Hi Invert. resets"}, {27, "Inverter failure"}, {28, "Low oil diff"}, {29, "High oil pressure"}, {30, "Low oil pressure"}, {31, "High oil resets"}, {32, "High oil temp"}, {33, "Low oil temp"}, {34, "Hi sump oil temp"}, {35, "Low sump oil temp"}, {36, "High Temperature"}, {37, "High Pressure"}, {38, "High Temperature"}, {39, "Low Temperature"}, {40, "High Temperature"}, {41, "Low Temperature"}, {42, "Cond fan failure"}, {43, "High dropleg temp"}, {44, "Hi Invert. resets"}, {45, "Inverter failure"}, {46, "Water pump failed"}, {47, "No water flow"}, {48, "Low liquid level"}, {49, "Low liquid level"}, {50, "Low water temp"}, {51, "HVAC fan down"}, {52, "HVAC fire"}, {53, "HVAC smoke"}, {54, "HVAC phase loss"}, {55, "High zone temp"}, {56, "Low zone temp"}, {57, "High humidity"}, {58, "Cool supply drift"}, {59, "Heat supply drift"}, {60, "High supply temp"}, {61, "Mean temp discard"}, {62, "Desiccant fault"}, {63, "Munt. comp fault"}, {64, "Hi Invert. resets"}, {65, "Inverter failure"}, {66, "Host Comm error"}, {67, "Alarm send failed"}, {68, "I/O Network fail."}, {69, "I/O Comm error"}, {70, "No dial tone"}, {71, "Sensor failure"}, {72, "Test Alarm"}, {73, "High sensor value"}, {74, "Low sensor value"}, {75, "High output value"}, {76, "Low output value"}, {77, "Misc hi case temp"}, {78, "Misc lo case temp"}, {79, "Relay ON"}, {80, "Relay OFF"}, {81, "High cycle count"}, {82, "Input ON"}, {83, "Input OFF"}, {84, "High cycle count"}, {85, "Comp. oil failure"}, {86, "Zone 1 humid fail"}, {87, "Zone 2 humid fail"}, {88, "Outside hum fail"}, {89, "Zone 1 temp fail"}, {90, "Zone 2 temp fail"}, {91, "Outside temp fail"}, {92, "Supply temp fail"}, {93, "Return temp fail"}, {94, "Zone1 hi humidity"}, {95, "Zone2 hi humidity"}, {96, "Outside hi humdty"}, {97, "Zone 1 high temp"}, {98, "Zone 2 high temp"}, {99, "Outside high temp"}, {100, "Supply high temp"}, {101, "Return high temp"}, {102, "Zone1 lo humidity"}, {103, "Zone2 lo humidity"}, {104, "Outside lo humdty"}, {105, "Zone 1 low temp"}, {106, "Zone 2 low temp"}, {107, "Outside low temp"}, {108, "Supply low temp"}, {109, "Return low temp"}, {110, "Fan proof fail"}, {111, "Cool 1 proof fail"}, {112, "Cool 2 proof fail"}, {113, "Smoke Detect fail"}, {114, "Cooling failure"}, {115, "Heating failure"}, {116, "Sensor discard"}, {117, "Power failure"}, {118, "Dirty oil filter"}, {119, "Motor overload"}, {120, "Oil flow"}, {121, "Oil level"}, {122, "Discharge temp"}, {123, "Phase fail"}, {124, "Rotation fail"}, {125, "Run proof fail"}, {126, "CO2 Amount"}, {127, "Dual Temp Low"}, {128, "Dual Temp High"}, {129, " *****"}, {130, " *****"}, {131, " *****"}, {132, " *****"}, {133, " *****"}, {134, " *****"}, {135, "Shutdown Input"}, {136, "Host Comm error"}, {137, "RAM disk full"}, {138, "Low Subcool"}, {139, "Comp. oil failure"}, {140, "Box door open"}, {141, "High case temp"}, {142, "Low case temp"}, {143, "High product temp"}, {144, "Low product temp"}, {145, "Case Cleaning"}, {146, "Box door open"}, {147, "Drip pan clogged"}, {148, "Prod. sensor fail"}, {149, "CoilIn sensr fail"}, {150, "CoilOut snsr fail"}, {151, "Disch. sensr fail"}, {152, "Return sensr fail"}, {153, "Defrst sensr fail"}, {154, "Door open"}, {155, "High zone temp"}, {156, "Low zone temp"}, {157, "No Airflow"}, {158, "Phase Loss"}, {159, "Inverter failure"}, {160, "Fire"}, {161, "Smoke Det"}, {162, "Filter (elapsed)"}, {163, "Filter (runtime)"}, {164, "CO2 failure"}, {165, "Lo disch. Lockout"}, {166, "I/O Comm error"}, {167, "High case temp"}, {168, "Low case temp"}, {169, "Sensor failure"}, {170, "Box door open"}, {171, " *****"}, {172, "Defrost input"}, {173, "Defrost input"}, {174, "Monitor Input"}, {175, "Monitor Input"}, {176, "Database Cleared"}, {177, "Host count error"}, {178, "Alarms Suspended"}, {179, "Leak Warning"}, {180, "Leak Detector"}, {181, "HGM Sys Error"}, {182, "HGM Zone Fail"}, {183, "I/O Comm error"}, {184, "I/O Comm error"}, {185, "HVAC fan down"}, {186, "HVAC fan down"}, {187, "Low Superheat"}, {188, "High Superheat"}, {189, "High product temp"}, {190, "Low product temp"}, {191, "Breaker fault"}, {192, "Low Pressure"}, {193, "Carrier"}, {200, "Low battery"}, {201, "CT fan failed"}, {202, "Flash memory fail"}, {203, "Dimmer fault"}, {204, "NTP Failure"}, {205, "CT spray failed"}, {206, " *****"}, {207, "Voltage PH A High"}, {208, "Voltage PH B High"}, {209, "Voltage PH C High"}, {210, "Voltage PH A Low"}, {211, "Voltage PH B Low"}, {212, "Voltage PH C Low"}, {213, "Current PH A High"}, {214, "Current PH B High"}, {215, "Current PH C High"}, {216, "Current PH A Low"}, {217, "Current PH B Low"}, {218, "Current PH C Low"}, {219, "Current kW High"}, {220, "Current kW Low"}, {221, "Hourly kW High"}, {222, "Hourly kW Low"}, {223, "Low Power Factor"}, {224, "Demand Limit"}, {225, "File Error"}, {226, "HVAC DI"}, {227, "Voltage PH A High"}, {228, "Voltage PH B High"}, {229, "Voltage PH C High"}, {230, "Voltage PH A Low"}, {231, "Voltage PH B Low"}, {232, "Voltage PH C Low"}, {233, "Current PH A High"}, {234, "Current PH B High"}, {235, "Current PH C High"}, {236, "Current PH A Low"}, {237, "Current PH B Low"}, {238, "Current PH C Low"}, {239, "Current kW High"}, {240, "Current kW Low"}, {241, "Hourly kW High"}, {242, "Hourly kW Low"}, {243, "Low Power Factor"}, {244, "Demand Limit"}, {245, "File Error"}, {246, "Offlines No Float"}, {247, "Exha fan failure"}, {248, "Hi Invert. resets"}, {249, "Inverter failure"}, {250, "High KW"}, {251, "Low KW"}, {252, "Damper proof VO"}, {253, "Damper proof RO"}, {254, "High indoor CO2"}}},
    {4548, {{0, "Drive Tripped"}, {1, "Warning"}, {2, "Running"}, {3, "Manual"}}},
    {4549, {{0, "No Fault"}, {1, "No Warning"}, {2, "Not Running"}, {3, "Auto"}}},
    {4550, {{0, "Current Limit"}, {1, "No Motor"}, {2, "Reference Fault"}, {3, "Motor Temp Limit"}, {4, "Inverter Temp Limit"}, {5, "Frequency Low"}, {6, "Frequency High"}, {7, "Current Low"}, {8, "Current High"}, {9, "EEPROM Fault"}, {10, "24V Supply Fault"}, {11, "Inverter Over Current"}, {12, "Voltage High"}, {13, "Voltage Low"}, {14, "Inverter Over Voltage"}, {15, "Inverter Under Voltage"}}},
    {4553, {{0, "OI"}, {1, "RO"}, {2, "SI"}, {3, "VO"}, {4, "SC"}, {5, "RT"}, {6, "UM"}, {7, "LP"}, {8, "KD"}, {9, "CM"}, {10, "TQ"}, {11, "DM"}, {12, "CT"}, {13, "DC"}, {14, "CH"}, {15, "CR"}, {16, "GN"}}},
    {4555, {{4, "VQC 16x"}, {5, "RTC Controls"}, {6, "Utility Meter"}, {7, "Square D"}, {8, "KWD"}, {9, "Bitzer"}, {10, "TQC"}, {11, "Zirava Zavuru"}, {12, "VurivIVID"}, {13, "DCU"}, {14, "Cutler/Siemens"}, {15, "Carrier"}, {16, "Generic"}}},
    {4556, {{0, "OI"}, {1, "RO"}}},
    {4558, {{0, "English"}, {1, "Spanish (Americas)"}, {2, "Portuguese (Brazil)"}, {3, "German"}, {4, "Chinese"}, {5, "Dutch"}, {6, "French"}, {7, "Italian"}, {8, "Russian"}, {9, "Spanish (Spain)"}, {10, "Portuguese (Portugal)"}, {11, "Czech"}, {12, "Hungarian"}, {13, "Polish"}, {14, "Turkish"}, {15, " "}}},
    {4562, {{0, "%"}, {1, "fc"}, {2, "lx"}}},
    {4563, {{0, "MM/DD/YY"}, {1, "MM/DD/YYYY"}, {2, "DD/MM/YY"}, {3, "DD/MM/YYYY"}}},
    {4564, {{1, "Today"}, {2, "7 Days Avg."}, {3, "30 Days Avg."}}},
    {4565, {{0, "12 Hour"}, {1, "24 Hour"}}},
    {4566, {{0, "Downwards"}, {1, "Stable"}, {2, "Upwards"}}},
    {4567, {{0, "Minus Minus Zone"}, {1, "Minus Zone"}, {2, "Neutral Zone"}, {3, "Plus Zone"}, {4, "Plus Plus Zone"}}},
    {4572, {{0, "Error"}, {1, "Attempt Modem connect"}, {2, "IP attempt connect"}, {3, "Attempt local"}, {4, "Email Attempt Connect"}, {5, "XML attempt connect"}, {6, "Modem conn OK"}, {7, "IP connect OK"}, {8, "XML connect OK"}, {9, "Modem conn FAIL"}, {10, "IP connect FAIL"}, {11, "Email connect FAIL"}, {12, "XML connect fail"}, {13, "Stream error"}, {14, "No dial tone"}, {15, "No receiver"}, {16, "Unknown response"}, {17, "Busy"}, {18, "No response"}, {19, "Port in use"}, {20, "Connection Lost"}, {21, "E-Mail cfg error"}, {22, "XML message error"}, {23, "XML waiting for ack"}, {24, "XML not acknowleged"}, {25, "No server found"}, {26, "Socket error"}, {27, "XML sent ok"}, {28, "Email sent"}}},
    {4573, {{0, "Error"}, {1, "No receiver"}, {2, "Bad phone number"}, {3, "Dialing"}, {4, "Hangup command"}, {5, "No traffic"}, {6, "Init successful"}, {7, "No modem"}, {8, "No dial tone"}, {9, "Busy"}, {10, "No answer"}, {11, "Modem failure"}, {12, "No carrier"}, {13, "Connected"}, {14, "Unknown response"}, {15, "Hangup"}, {16, "No buffers"}, {17, "Receiving"}, {18, "Connection Lost"}, {19, "TX error"}}},
    {4574, {{0, "Error"}, {1, "Alarms sent"}, {2, "No receiver"}, {3, "Connecting"}, {4, "Connected"}, {5, "TX error"}, {6, "No buffers"}}},
    {4576, {{0, "1valve/1split"}, {1, "2valve/2split"}, {2, "2valve/3split"}, {3, "3valve/3split"}}},
    {LIS_WCC_STATUS, {{0, "Maintaining Capacity"}, {1, "At Min Capacity"}, {2, "Decreasing Capacity"}, {3, "Increasing Capacity"}, {4, "At Max Capacity"}, {5, "Mix Valve In Ovrd"}, {6, "Pump flow check delay"}, {7, "Pump On-No Flow"}, {8, "Pump Switch-No Flow"}, {9, "High pressure override"}, {10, "High temp override"}, {11, "Off (not configured)"}, {12, "Off (pump override)"}}},
    {LIS_DAMPER_STATUS, {{0, "Manual Closed"}, {1, "Manual Open"}, {2, "Open"}, {3, "Closed"}, {4, "Locked Out"}, {5, "Econ Open"}, {6, "CO2 Open"}, {7, "Pre delay"}, {8, "Post delay"}}},
    {LIS_CTECH_STATUS, {{0, "Cooling"}, {1, "Dehumid"}, {2, "Heat"}, {3, "Fan"}, {4, "Off"}, {5, "HR flush"}}},
    {LIS_DAMPER_STATUS_NO_RTC, {{0, "Manual Closed"}, {1, "Manual Open"}, {2, "Open"}, {3, "Closed"}, {4, "Open-CO2"}, {5, "Open-Econ"}, {6, "Open-CO2 Econ"}, {7, "L T Lockout"}, {8, "H T Lockout"}, {9, "Hum Lockout"}, {10, "Morning Start"}, {11, "Lock No Fan"}}},
    {LIS_FREEZE_PROT_IO, {{0, "None"}, {1, "Sensor Input"}, {2, "On/Off Input"}}},
    {LIS_RTC_NIGHT_SETBACK, {{0, "Inactive"}, {1, "Active"}, {2, "Override"}}},
    {LIS_AUX_HEAT_TYPE, {{0, "None"}, {1, "Staging"}, {2, "Gas Valve"}, {3, "Gas/Staging"}}},
    {LIS_PHOTOCELL, {{0, "None"}, {1, "Inside"}, {2, "Outside"}, {3, "Skylight"}}},
    {LIS_BAUD_RATE, {{0, "Auto"}, {1, "1200"}, {2, "2400"}, {3, "9600"}, {4, "14400"}, {5, "28800"}, {6, "38400"}, {7, "57600"}, {8, "115200"}, {9, "300"}, {10, "19200"}}},
    {LIS_ETHERNET_TYPE, {{0, "E-Mail"}, {1, "Remote"}, {2, "Xml"}}},
    {LIS_DCU_DEFR_TYPES, {{0, "Temp"}, {1, "DIG"}}},
    {LIS_DCU_DUAL, {{0, "Dual temp offset........?"}, {1, "Dual evap offset........?"}}},
    {LIS_PHONE_SCHEDULE_TYPE, {{0, "Not Used"}, {1, "Standard"}}},
    {LIS_RACK_TYPE, {{0, "Rack"}, {1, "Single"}, {2, "Pack"}}},
    {LIS_ECONOMIZER_CONTROL, {{0, "NA"}, {1, "Enthalpy"}, {2, "Dewpoint"}, {3, "Temperature"}}},
    {LIS_RTC_COOLING_CONTROL, {{0, "Return Air"}, {1, "Average"}, {2, "High"}, {3, "Zone 1"}, {4, "Zone 2"}}},
    {LIS_HVAC_RTC_SI, {{0, "No"}, {1, "Yes"}, {2, "Rec"}}},
    {4602, {{0, "hp"}, {1, "mBtu"}, {2, "kW"}, {3, "CFM"}}},
    {4604, {{0, "L"}, {1, "G"}, {2, "m3"}, {3, "ft3"}}},
    {4605, {{0, "Wattnode"}, {1, "EMON"}, {2, "Pulse/kW"}, {3, "WN Plus/MB"}, {4, "ZOZ KW"}, {5, "Generic"}, {6, "Pulse/vol"}}},
    {4616, {{0, "Misc."}, {1, "Case Lighting"}, {2, "Night Setback"}, {3, "Shutdown"}, {4, "Defrost"}, {5, "Coord Defrost"}}},
    {4617, {{0, "False"}, {1, "True"}, {2, "Disabled"}}},
    {4618, {{0, "Subnet"}, {1, "IP Address"}}},
    {4620, {{0, "Not Set"}, {1, "Active"}}},
    {4621, {{0, "Vqcess"}, {1, "ZOZ"}, {2, "VURID"}}},
    {4625, {{0, "Digital"}, {1, "Analog"}}},
    {4630, {{0, "None"}, {1, "Temperature"}, {2, "Pressure"}, {3, "ppm"}, {4, "%"}, {5, "kW"}, {6, "Voltage"}, {7, "Amp"}}},
    {4631, {{11, "Normal"}, {12, "Inverted"}}},
    {4632, {{0, "Time"}, {1, "Digital"}, {2, "Time and Digital"}, {3, "Time or Digital"}}},
    {4633, {{0, "Auto-On"}, {1, "Auto-Off"}, {2, "Manual On"}, {3, "Manual Off"}}},
    {4636, {{0, "Keep"}, {1, "Delete"}}},
};

// Checks each given item through the same lookup by code and value that yields an option's text,
// then checks that the list reaches as far as its highest given value. Values that are not given
// are not compared, so an authored option may be reworded without touching this table, but
// inserting one before a given option shifts the values behind it and shows up here.
TEST(PhraseData, EveryGivenOptionListHasItsItems) {
  Build_mmi_name_tables();
  for (const Given_list& l : given_lists) {
    const Phrase_list* rec = Get_list_record(l.code);
    // An assertion and not an expectation, because rec is dereferenced below. It ends the whole
    // test, so the lists after the failing one are not checked in that run.
    ASSERT_NE(rec, nullptr);
    for (const auto& [value, text] : l.items)
      EXPECT_STREQ(Get_list_phrase_in_lang(l.code, value, 0), text) << "list " << l.code << " value " << value;
    // The highest given value, which relies on the ascending order of the items; back() also needs
    // at least one item.
    int last = l.items.back().first;
    // The last value of a list is first + count - 1. With a first value of 0 and 41 options, list
    // 4368 ends at 40, just enough for its item 40. The comparison is "at most", not "equal",
    // because a list may hold further options after the given ones.
    EXPECT_LE(last, rec->first + rec->count - 1) << "list " << l.code;
  }
  // Exact sizes for a few lists, where the loop above sets just a lower bound. Fixture names run
  // from 0 to 55, which makes 56. List 4545 runs from 0 to 254, which makes 255 and includes the
  // values 194 to 199 that the table leaves out. An option added at the end of one of these lists
  // has to be matched here.
  EXPECT_EQ(Get_list_record(4449)->count, 56);
  EXPECT_EQ(Get_list_record(4545)->count, 255);
  EXPECT_EQ(Get_list_record(4368)->count, 41);
  EXPECT_EQ(Get_list_record(4344)->count, 34);
  // These compare phrase numbers, which the text comparison cannot do: two phrases may read the
  // same and still be different entries. Value 33 of list 4344 must be phrase 3748, the number
  // that FPH_User_Def_ is checked against further down.
  EXPECT_EQ(Get_list_phrase_id(4312, 0), 672);
  EXPECT_EQ(Get_list_phrase_id(4312, 1), 2678);
  EXPECT_EQ(Get_list_phrase_id(4344, 33), 3748);
}

// The fixture-name list of each fixture type holds the same options, with the same values, as
// that type's group of the list of all fixture names, and every group ends with "User Def.".
TEST(PhraseData, FixtureNameListsOfEachTypeMatchTheWholeList) {
  Build_mmi_name_tables();
  // The list of all fixture names, against which the six lists by type are compared. It is
  // asserted to exist because its count is read at the end.
  const Phrase_list* all = Get_list_record(4449);
  ASSERT_NE(all, nullptr);
  // The value at which the next group has to start. It begins at 0 and moves to the end of each
  // group in turn, so the groups must follow one another without a gap or an overlap.
  int next = 0;
  // The order of the codes matters: each list is expected to continue where the one with the next
  // lower code stopped.
  for (unsigned code = 4443; code <= 4448; ++code) {
    const Phrase_list* g = Get_list_record(code);
    // An empty group has no last option, and the check for "User Def." below would then ask for
    // the value before its first one. The assertion ends the test before that happens.
    ASSERT_GT(g->count, 0) << code;
    // The values of a group do not restart at 0. The first "User Def." of the whole list is value
    // 13, so the first group covers 0 to 13 and the second has to begin at 14.
    EXPECT_EQ(g->first, next) << code;
    // Runs over the values of the group, from first to first + count - 1, and asks both lists for
    // the same value. Phrase numbers are compared, not texts, because a name can occur more than
    // once: "Produce" stands at 23 and at 54, and "User Def." closes each group.
    for (int v = g->first; v < g->first + g->count; ++v)
      EXPECT_EQ(Get_list_phrase_id(code, v), Get_list_phrase_id(4449, v)) << code << " value " << v;
    // The closing option is found through the count, so a name added behind "User Def." in one
    // group fails here. The order to keep is new names first, "User Def." last, and the same
    // change in the whole list.
    EXPECT_STREQ(Get_list_phrase_in_lang(code, g->first + g->count - 1, 0), "User Def.") << code;
    next = g->first + g->count;
  }
  // After the last group, next is the total of all six counts. With "User Def." at 13, 25, 38, 44,
  // 48 and 55 the groups have 14, 12, 13, 6, 4 and 7 options, together 56, the size of the whole
  // list. A name present there but in none of the groups would make the two numbers differ.
  EXPECT_EQ(next, all->count);
}

// Lists that the texts give only by name stand on codes of their own and are found by name.
TEST(PhraseData, NamedListsHaveTheirItems) {
  // The lists below are reached by name, so the name tables are built before the first lookup.
  Build_mmi_name_tables();
  const struct {
    // The name as text, looked up at run time, so the test also covers the way from a name to its
    // code.
    const char* name;
    // The first options of the list in order; the position is the value. The list itself may be
    // longer: for LIS_CASE_FIXTURE_NAME just the first two names are given, and no count is
    // compared.
    std::vector<const char*> items;  // values from 0
  } named[] = {
      {"LIS_CASE_TYPE", {"VQC 161", "VQC 164", "VQC 165"}},
      {"LIS_VALVE_TYPE", {"Solenoid", "VQV", "KRZ"}},
      {"LIS_CONTROL_METHOD", {"Injection", "Trgt +/- Range", "Mod Temp Ctrl"}},
      {"LIS_CASE_FIXTURE_NAME", {"Meat Box", "FzMeat Bx"}},
      {"LIS_DAMPER_CONTROLLED_BY_TYPE", {"Relay Output", "Vari. Output"}},
      {"LIS_DEHUM_STATUS", {"Manual Off", "Manual On", "Locked Out on No Fan"}},
      {"LIS_ECON_CONTROL_ON", {"Mixed Air", "Supply Air"}},
      {"LIS_FAN_CONTROL", {"Continuous", "On Demand"}},
      {"LIS_FAN_SPEED", {"Low Speed", "High Speed"}},
      {"LIS_RTC_INPUT_SNSR_TYPES", {"Not Used", "Return Temp", "Supply Temp", "Zone 1 Temp", "Zone 2 Temp", "Ambient Temp", "Zone 1 Humidity", "Zone 2 Humidity", "Outside Humidity", "CO2", "Outside Dewp.", "Setpoint Adj"}},
  };
  for (const auto& l : named) {
    // The code is not written down in this test, so these lists may be given other codes as long
    // as their names keep leading to them.
    uint16_t code = Find_mmi_code(l.name);
    // Field phrases, message phrases and lists share one range of codes, and the list lookups
    // below need one that belongs to a list. A name that leads anywhere else ends the test with
    // the name in the message.
    ASSERT_TRUE(code >= LIST_FIRST && code <= LIST_LAST) << l.name;
    for (size_t v = 0; v < l.items.size(); ++v)
      EXPECT_STREQ(Get_list_phrase_in_lang(code, static_cast<int>(v), 0), l.items[v]) << l.name << " " << v;
  }
}

// Every option list that a parameter's descriptor names has options, and its values cover the
// parameter's lowest value; a list left empty would show every value of the parameter as "?".
TEST(PhraseData, EveryListADescriptorNamesHasOptions) {
  // The descriptors are read from the dictionary source, not from a table in the program, so a
  // list code newly entered there is covered without a change to this test.
  std::ifstream in(std::string(SOURCE_ROOT) + "/data/dict/params.tsv");
  if (!in) GTEST_SKIP() << "no dictionary source";
  Build_mmi_name_tables();
  std::string line;
  // Counts the list codes looked at, not the parameters: a descriptor that names two lists adds
  // two.
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    // Splits the line at its tabs. Empty columns in the middle are kept as empty strings, so the
    // positions stay right. An empty column at the very end of the line gives no entry, which
    // makes the vector shorter by one.
    for (std::string x; std::getline(ss, x, '\t');) f.push_back(x);
    // The size is tested first because columns 2, 4 and 16 are read without a further check; 17
    // entries are needed for index 16 to exist. It also passes over rows whose list column is
    // empty and last. Of the remaining rows, those of the types BLIST and BLISTS are taken.
    if (f.size() < 17 || (f[2] != "BLIST" && f[2] != "BLISTS")) continue;
    // The lowest value of the parameter. Text that is not a number makes stol throw, which fails
    // the test and does not pass for a zero.
    long lo = std::stol(f[4]);
    std::stringstream codes(f[16]);
    // The column may name several lists, separated by commas. Each of them has to satisfy the
    // checks on its own, not just one of them.
    for (std::string c; std::getline(codes, c, ',');) {
      const Phrase_list* rec = Get_list_record(static_cast<unsigned>(std::stoul(c)));
      // Asserted because the record is dereferenced in the next lines; the message names the
      // parameter and the code as they stand in the source.
      ASSERT_NE(rec, nullptr) << f[1] << " names " << c;
      EXPECT_GT(rec->count, 0) << f[1] << " names list " << c;
      // The values of a list run from first up to, but not including, first + count. A list that
      // starts at 11 with two options covers 11 and 12, so a parameter whose minimum is 0 would
      // fail on it. Just the minimum is compared; a maximum beyond the end of the list is not
      // noticed here.
      EXPECT_TRUE(lo >= rec->first && lo < rec->first + rec->count) << f[1] << " minimum " << lo << " not in list " << c;
      ++checked;
    }
  }
  // Keeps the test from passing on a file whose columns have moved or whose type names have
  // changed, since such rows are skipped silently above.
  EXPECT_GT(checked, 40);
}

// Goes through the whole range of list codes, not just the lists given above, and looks at the
// phrase number behind each option. This catches an option that points nowhere even when no text
// for it is quoted in the tables. A list without options passes, as there is nothing to loop over;
// the descriptor test covers those that a parameter names.
TEST(PhraseData, EveryOptionPhraseHasAText) {
  Build_mmi_name_tables();
  for (unsigned code = LIST_FIRST; code <= LIST_LAST; ++code) {
    // Used without a null check, so the test relies on a record for each code from LIST_FIRST to
    // LIST_LAST, both ends included.
    const Phrase_list* rec = Get_list_record(code);
    for (int i = 0; i < rec->count; ++i) {
      // Phrase numbers start at 1, so a 0 here is an entry that has not been given a phrase.
      EXPECT_GT(rec->phrase[i], 0) << code;
      // Options must be field phrases, whose numbers lie below PHRASE_FIRST_MPH. A message phrase
      // may have several lines and far more characters than the single line of a field phrase.
      EXPECT_LT(rec->phrase[i], PHRASE_FIRST_MPH) << code;
      // The lookup answers "?" for a phrase without a text, so this tells a valid number with a
      // missing text apart from a good one.
      EXPECT_STRNE(Get_phrase_in_lang(rec->phrase[i], 0), "?") << code << " item " << i;
    }
  }
}

// Reads the header as text and asks the name tables for each constant in it. The compiler knows
// the constants and the tables know the names, and nothing in the language ties the two together;
// a number changed on one side alone would make code and data mean different phrases.
TEST(PhraseData, NamedCodesOfTheHeaderMatchTheTables) {
  std::ifstream in(std::string(SOURCE_ROOT) + "/kernel/PHRASE-IDS.h");
  ASSERT_TRUE(in);
  // Matches one enumerator per line: leading white space, a name with one of the three prefixes, "
  // = ", decimal digits and a comma. Group 1 is the name with its prefix, group 2 the number. The
  // raw string keeps the backslashes readable; in an ordinary literal each would have to be
  // doubled.
  std::regex row(R"(^\s+((?:FPH|MPH|LIS)_[A-Za-z0-9_]+) = (\d+),$)");
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    std::smatch m;
    // regex_match needs the whole line to fit, so enum headings, comments and blank lines are
    // passed over. A constant followed by a comment, or one without its comma, is passed over as
    // well and is then not compared.
    if (!std::regex_match(line, m, row)) continue;
    // The full name, prefix included, is what the lookup takes. Both sides are compared as
    // numbers, so leading zeros or the width of the type play no part.
    EXPECT_EQ(Find_mmi_code(m[1].str().c_str()), std::stoi(m[2].str())) << m[1];
    ++rows;
  }
  // Because lines of another form are skipped silently, a change in the layout of the header could
  // leave nothing to compare; this lower bound turns that into a failure.
  EXPECT_GT(rows, 1000);
  // The loop reads the header as a text file, while these four use the constants as compiled into
  // the test. They fix a few known numbers, among them 3748 and 4312, which the option list test
  // also uses as plain numbers.
  EXPECT_EQ(FPH_BLANK, 4);
  EXPECT_EQ(FPH_User_Def_, 3748);
  EXPECT_EQ(LIS_CLOSED_OPEN, 4312);
  EXPECT_EQ(LIS_ALARM_TYPE, 4545);
}

// Feeds the real phrase source through the checker, with both options left as the reset state has
// them, and at the same time compares the order of its IDs with the name tables. A phrase has no
// number written beside it in the source: its place among the ID lines has to equal its code.
TEST(PhraseData, PhraseSourcePassesTheChecker) {
  // Opened in binary mode so that the bytes reach the checker as they are in the file, with no
  // translation of line ends by the library.
  std::ifstream in(std::string(SOURCE_ROOT) + "/data/lng/phrases.txt", std::ios::binary);
  ASSERT_TRUE(in);
  static Phrase_check st;
  // The state is carried from line to line through the whole file and must therefore be reset
  // once, before the first line, and not inside the loop.
  st = Phrase_check{};
  std::string line;
  std::vector<char> buf;
  int ids = 0;
  while (std::getline(in, line)) {
    buf.assign(line.begin(), line.end());
    // getline removes the line feed and assign() adds no terminator, so the zero byte the checker
    // needs is put on here. The buffer is filled afresh for each line, since the checker may
    // change the text in place.
    buf.push_back(0);
    int r = Check_phrase_file(&st, buf.data());
    // Stops at the first negative result and shows the line and the message. Going on would report
    // faults that merely follow from the first, since the checks depend on the lines before.
    ASSERT_GE(r, 0) << "line " << st.line_number << ": " << st.message;
    if (r == 1) {
      // Raised before the comparison, so the first ID line is number 1; this agrees with option
      // phrases having to be greater than 0.
      ++ids;
      // Skips the four characters of "FPH_" or "MPH_", because the names are compared without
      // their prefix here. The n-th ID in the file must be the name of code n. A phrase inserted
      // in the middle moves all the later ones by one, and the first line reported is where the
      // order begins to differ.
      EXPECT_STREQ(st.id + 4, Mmi_code_name(ids)) << "line " << st.line_number;
    }
  }
  // PHRASE_COUNT includes number 0, which has no ID line, so the file holds one ID fewer. This
  // catches phrases missing at the end, which the comparison inside the loop cannot see.
  EXPECT_EQ(ids, PHRASE_COUNT - 1);
  // The field phrases take the numbers from 1 to PHRASE_FIRST_MPH - 1 and the message phrases
  // follow. The checker refuses a field phrase after a message phrase, so with the right count the
  // border between the two kinds lies exactly where the constant says.
  EXPECT_EQ(st.fph_count, PHRASE_FIRST_MPH - 1);
}

}  // namespace
