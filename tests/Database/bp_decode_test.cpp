// Board points: point-number decoding, address lookup, address texts, Db_checkbp, Db_getbp.
#include "rw_fixture.h"

using BpDecode = DbTest;

TEST_F(BpDecode, PointNumbersDecodeByRange) {
    // For plain numbers such as 305 the last two digits are the address, 5, and the hundreds count
    // points from 3, so 3 is point 1 and the 10 of 1099 is point 8.
    struct Case { uint32_t num; int kind; int ekind, addr, module, point, wide; } cases[] = {
        {305, 0, 0, 5, 0, 1, 0},       {1099, 0, 0, 99, 0, 8, 0},     {23456, 0, 20, 56, 4, 23, 0},
        {33201, 1, 21, 1, 11, 1, 0},   {65012, 2, 22, 0, 0, 12, 0},   {42, 16, 16, 42, 0, 0, 0},
        {29103, 2, 2, 3, 0, 1, 0},     {31205, 2, 2, 5, 0, 12, 1},    {29896, 2, 2, 96, 0, 255, 1},
        {0, 5, 5, 0, 0, 0, 0},         {0, 1, 255, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Bdpt bp;
        ASSERT_EQ(1, Bdpt_decode_fields(&bp, c.kind, c.num)) << c.num;
        EXPECT_EQ(c.ekind, bp.ekind) << c.num;
        EXPECT_EQ(c.addr, bp.addr) << c.num;
        EXPECT_EQ(c.module, bp.module) << c.num;
        EXPECT_EQ(c.point, bp.point) << c.num;
        EXPECT_EQ(c.wide, bp.wide) << c.num;
    }
    // A refused number must give return value 0 and leave both kind and ekind at 255. Ekind 255
    // alone does not mean refusal, since number 0 with kind 1 is accepted above and has it too, so
    // callers have to look at the return value.
    for (uint32_t bad : {300u, 1100u, 29000u, 65500u, 65097u, 61000u}) {
        Bdpt bp;
        EXPECT_EQ(0, Bdpt_decode_fields(&bp, 0, bad)) << bad;
        EXPECT_EQ(255, bp.kind);
        EXPECT_EQ(255, bp.ekind);
    }
}

TEST_F(BpDecode, AddressTexts) {
    // The text shows the position on the board, not the decoded point: 23456 decodes to point 23
    // on module 4 and reads 4.7, and point 1 of module 11 in 33201 reads 9.
    struct Case { uint32_t num; int kind; const char* text; } cases[] = {
        {305, 0, "05-1"}, {1099, 1, "99-8"}, {23456, 0, "56-4.7"}, {33201, 1, "001:9"},
        {42, 16, " 42"}, {0, 0, "00-0.0"}, {1000 * 3 + 100 * 0 + 7, 0, "07- ."},
    };
    for (const Case& c : cases) {
        Bdpt bp;
        if (c.num == 3007) {   // RCO form with module 0 is never produced by decoding; build it
            Bdpt_invalid(&bp);
            bp.kind = 0; bp.ekind = 20; bp.addr = 7; bp.module = 0; bp.point = 3;
        } else {
            Bdpt_decode_fields(&bp, c.kind, c.num);
        }
        Bdpt_addr_text(&bp);
        EXPECT_STREQ(c.text, bp.text) << c.num;
    }
}

TEST_F(BpDecode, IndexLookupAgreesWithPointNumberList) {
    // Digital output point index 9 sits at address 5, point 1 of kind RO.
    const int map = Db_pidx(dbsy_digi_ro_bp_index);
    // The map has eight slots per address, so address 5, point 1 is slot (5 - 1) * 8 + 0 = 32. It
    // leads from address to point index, while the number list written next leads from index to
    // address.
    Db_storage(map)[(5 - 1) * 8 + 0] = 9;
    Db_putval(305, dbsy_digi_ro_bdpt_num, BPINDEX, 9);
    Bdpt bp;
    Bdpt_from_addr(&bp, 1, 5, 0, 1);
    EXPECT_EQ(305, bp.num);
    EXPECT_EQ(9, bp.bpidx);
    // The map still leads from 305 to index 9, but point 9 now says 306. A lookup has to find both
    // directions in agreement, otherwise it reports index 0.
    Db_putval(306, dbsy_digi_ro_bdpt_num, BPINDEX, 9);   // map and list disagree: index 0
    Bdpt_decode_num(&bp, 1, 305);
    EXPECT_EQ(0, bp.bpidx);
    Bdpt_decode_num(&bp, 255, 305);   // kind "any": valid, no lookup
    EXPECT_EQ(0, bp.bpidx);
    EXPECT_EQ(305, bp.num);
}

TEST_F(BpDecode, CheckbpNeedsAnAddress) {
    const uint8_t seven = 7;
    Db_putb(&seven, rfct_defr, 1, 1);
    // Number 0 is a point without an address. The element still refers to point 7, yet Db_checkbp
    // answers 0 until the list holds a real number for it.
    Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, 7);
    EXPECT_EQ(0, Db_checkbp(rfct_defr, 1, 1));
    Db_putval(305, dbsy_digi_ro_bdpt_num, BPINDEX, 7);
    EXPECT_EQ(7, Db_checkbp(rfct_defr, 1, 1));
    Bdpt bp;
    EXPECT_EQ(AOK, Db_get_bdpt(&bp, rfct_defr, 1, 1));
    EXPECT_EQ(1, bp.kind);
    EXPECT_EQ(7, bp.bpidx);
    EXPECT_EQ(5, bp.addr);
}

TEST_F(BpDecode, PointsByTag) {
    for (int n = 1; n <= 255; n++) Db_putval(BP_NOT_ALLOCATED, dbsy_digi_ro_bdpt_num, BPINDEX, n);
    struct P { int n; uint32_t num; const char* tag; } pts[] = {
        {3, 305, "RK01SG02CT05"}, {4, 0, "RK01SG01"}, {8, 402, "AH03"}, {10, 310, "RK02SG03"}};
    for (const P& p : pts) {
        // A free point is taken into use first (as allocation does), then given its address.
        Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, p.n);
        Db_putval(p.num, dbsy_digi_ro_bdpt_num, BPINDEX, p.n);
        Db_puts(p.tag, dbsy_digi_ro_bdpt_tag, BPINDEX, p.n);
    }
    // The first byte is the count and the point indexes follow it, so 260 bytes have room for all
    // 255 points.
    uint8_t list[260];
    // Point 4 has SG in its tag but number 0, so this filter leaves it out; the calls with other
    // filters below do list it.
    EXPECT_EQ(AOK, Db_getbp(list, 1, "#|CT|SG"));
    ASSERT_EQ(2, list[0]);   // addressed points whose tag holds CT or SG, by tag text
    EXPECT_EQ(3, list[1]);
    EXPECT_EQ(10, list[2]);
    EXPECT_EQ(AOK, Db_getbp(list, 1, nullptr));
    EXPECT_EQ(4, list[0]);
    EXPECT_EQ(8, list[1]);   // "AH03" sorts first
    Db_putval(1, dbsy_bp_sort);
    EXPECT_EQ(AOK, Db_getbp(list, 1, "%s", "RK"));
    ASSERT_EQ(3, list[0]);
    EXPECT_EQ(3, list[1]);    // address 5 before address 10, unaddressed last
    EXPECT_EQ(10, list[2]);
    EXPECT_EQ(4, list[3]);
    EXPECT_EQ(PNUM, Db_getbp(list, 17, nullptr));
    EXPECT_EQ(DIM, Db_getbp(list, 1, "%0150d", 1));
    EXPECT_EQ(0, list[0]);
}

TEST_F(BpDecode, DeviceNameOfNetworkedPoints) {
    char text[32];
    Db_puts("Bakery cases", octl_description, BPINDEX, 6, 1);
    Bdpt_device_name(text, 16, 6);
    EXPECT_STREQ("Bakery cases", text);
    Db_puts("Deli", octl_name, BPINDEX, 7);
    Bdpt_device_name(text, 16, 7);   // no description: the point's name
    EXPECT_STREQ("Deli", text);
    // Kind 20 has no device name here, and the text must be emptied, because the buffer still
    // holds the name from the call before.
    Bdpt_device_name(text, 20, 7);
    EXPECT_STREQ("", text);
}

TEST_F(BpDecode, SmallHelpers) {
    EXPECT_EQ(1, Bdpt_kind_class(0));
    EXPECT_EQ(0, Bdpt_kind_class(3));
    EXPECT_EQ(2, Bdpt_kind_class(16));
    EXPECT_EQ(255, Bdpt_kind_class(17));
    EXPECT_EQ(8, Bdpt_check_point_num(1, 8));
    EXPECT_EQ(0, Bdpt_check_point_num(1, 9));
    // Points count on across the boards of a module in steps of eight: 12 on board 3 is 12 - 8 =
    // 4, and 2 on board 11 is 2 + 8 = 10.
    EXPECT_EQ(4, Bdpt_point_on_board(3, 12));
    EXPECT_EQ(10, Bdpt_point_on_board(11, 2));
    EXPECT_EQ(10, Bdpt_board_of_input(1));
    EXPECT_EQ(11, Bdpt_board_of_input(9));
    EXPECT_EQ(2, Bdpt_kind_of_position(17));
}
