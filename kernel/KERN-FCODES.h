// Function codes of task messages (Task_msg::function_code), by what the message carries. Every
// comparison or case label on a function code names it from here.
#pragma once

// A networked node's requests and answers: one code per node type (the transaction code of the
// node type's row in kernel/OCTL-DESC.cpp).
constexpr int FC_NODE_RT = 254, FC_NODE_16X = 255, FC_NODE_DM = 847, FC_NODE_TQ = 848, FC_NODE_EM = 849,
              FC_NODE_KW = 850, FC_NODE_LP = 851, FC_NODE_CM = 852, FC_NODE_CT = 870, FC_NODE_DC = 872,
              FC_NODE_CH = 875, FC_NODE_CR = 879, FC_NODE_GN = 890;
// A second-generation case controller's service request (warm reset, confirmation, details).
constexpr int FC_NODE_SERVICE = 876;
// A generic HVAC node's service-pin request, one code per device family of the node's device file.
constexpr int FC_PIN_DT000A = 894, FC_PIN_DT0012 = 895, FC_PIN_LENNOX = 896, FC_PIN_MUNTERS = 897;
// The operator interface: a message box another task opens and closes, the end of the session.
constexpr int FC_MESSAGE_BOX = 256, FC_MESSAGE_BOX_CLOSE = 257, FC_OPERATOR_EXIT = 258;
// A controller tells its units that it resets (259) or clears its database (260); asked for with
// the connection requests FC_RESET_REQUEST and FC_CLEAR_REQUEST.
constexpr int FC_UNIT_RESETTING = 259, FC_UNIT_CLEARING = 260;
// The device files: the directory's description files and one file's revision.
constexpr int FC_DEVICE_FILES_INFO = 300, FC_DEVICE_FILE_REVISION = 301;
// Alarms between units: a relay command, a remote acknowledgement, a logger record, a remote or
// modem event (also the text the dial-out sends a driver task).
constexpr int FC_ALARM_RELAY = 769, FC_REMOTE_ALARM_ACK = 802, FC_ALARM_LOG_RECORD = 805, FC_REMOTE_EVENT = 842;
// The dial-out's requests to the driver tasks: dial a channel, hang up (when the hang timer ends),
// start the printer.
constexpr int FC_DIAL = 840, FC_HANG_UP = 841, FC_START_PRINTER = 809;
// The clock: the time set of every connected unit.
constexpr int FC_TIME_SET = 790;
// The database interface between a unit and its controller: the unit's settings, the list of
// controllers, the flash state, a unit that leaves and one that is alive, the upload and download
// of the database, the changed values sent on (entry lists and their fan-out), the database
// cleared or the hardware reset, the remote command line and its output, parameter blocks, the
// local read requests with their blocks and acknowledgements, the staged database and its replies,
// the file commands, front-end frames, the parameter file saved and loaded.
constexpr int FC_UNIT_INFO = 810, FC_CONTROLLER_LIST = 815, FC_FLASH_STATE = 818, FC_UNIT_LEAVES = 814,
              FC_ALIVE = 820, FC_UPLOAD_CONNECT = 821, FC_DOWNLOAD_BLOCK = 822, FC_UPLOAD_ACK = 823,
              FC_ENTRY_LIST = 824, FC_CLEAR_DATABASE = 825, FC_REMOTE_COMMAND = 826,
              FC_REMOTE_COMMAND_OUTPUT = 827, FC_PARAMS = 828, FC_ENTRY_FANOUT = 829, FC_HARDWARE_RESET = 830,
              FC_LOCAL_REQUEST = 831, FC_LOCAL_BLOCK = 832, FC_LOCAL_ACK = 833, FC_STAGING_ANNOUNCE = 834,
              FC_STAGING_ANNOUNCE_REPLY = 835, FC_STAGING_BLOCK = 836, FC_STAGING_BLOCK_REPLY = 837,
              FC_STAGING_LOAD = 838, FC_STAGING_LOAD_REPLY = 839, FC_FILE_COMMAND = 862,
              FC_FILE_COMMAND_REPLY = 863, FC_FRONT_END_FRAME = 880, FC_SAVE_PARAMS = 902, FC_LOAD_PARAMS = 903;
// The scan monitor: start the control tasks, scan the I/O network; the scan's answer to the I/O
// network task, with the control tasks started again or without.
constexpr int FC_START_CONTROL = 860, FC_IO_NETWORK_SCAN = 861, FC_IO_SCAN_RESTART_ANSWER = 853,
              FC_IO_SCAN_ANSWER = 854;
// A control task's values for the I/O network task to send on to the nodes (the message's code
// says which: 12 a unit's group temperatures and clock, 13 a rack's values).
constexpr int FC_NETWORK_VALUES = 874;
// A meter's demand reading, sent to the demand-limit task.
constexpr int FC_DEMAND_READING = 940;
// The program's identification box, and its go-on to the I/O network task (its key 2).
constexpr int FC_PROGRAM_ID = 893, FC_PROGRAM_ID_GO_ON = 891;
// The panel's requests: the modem task's new set-up (after the modem's brand or initialisation
// string changed), and the locate request (service pin) of a node: a utility meter, a lighting
// panel, a drive, a compressor's module, a case controller (DCU), and the two makers'
// networked HVAC controllers.
constexpr int FC_MODEM_SETUP = 845, FC_LOCATE_METER = 855, FC_LOCATE_DRIVE = 856, FC_LOCATE_PANEL = 857,
              FC_LOCATE_BITZ = 858, FC_LOCATE_CTECH = 871, FC_LOCATE_DCU = 873, FC_LOCATE_CARRIER = 878;
// History: a point's samples for a time range, a history page, the change journal posted.
constexpr int FC_HIST_SAMPLES = 900, FC_HIST_PAGE = 901, FC_POST_JOURNAL = 910;
// The offline task: the point list, a page read, and their answers.
constexpr int FC_POINT_LIST = 920, FC_PAGE_READ = 922, FC_POINT_LIST_REPLY = 921, FC_PAGE_READ_REPLY = 923;
// Connection requests between units (sent by Send_connection_request): idle notice, reset and
// clear requests (sent on as FC_UNIT_RESETTING and FC_UNIT_CLEARING), a changed parameter, a
// status text.
constexpr int FC_IDLE_NOTICE = 0x8005, FC_RESET_REQUEST = 0x8006, FC_CLEAR_REQUEST = 0x8007,
              FC_PARAM_CHANGED = 0x8009, FC_STATUS_TEXT = 0x800A;
