/*
 * Checks the driver slot table. mark_slots makes slots available up to slot 110, and check_slot
 * ends the program with status 2 for any slot that is not marked. Each call is logged to stderr
 * while VORRIN_TRACE is set.
 */
#include "dos/driver_slots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

#include "support/program_exit.h"

namespace {

class DriverSlotsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        catch_program_exits();
        ::unsetenv("VORRIN_TRACE");
        // The variable and the table are cleared before and after every test, so no setting leaks
        // into another test.
        reset_driver_slots();
    }
    void TearDown() override {
        ::unsetenv("VORRIN_TRACE");
        reset_driver_slots();
    }
};

TEST_F(DriverSlotsTest, marking_stops_before_slot_111) {
    // Slots 108 to 110 are marked; the rest of the count of 10 is dropped, since the table stops
    // before 111.
    mark_slots(108, 10);
    EXPECT_TRUE(driver_slots().available[108]);
    EXPECT_TRUE(driver_slots().available[110]);
    EXPECT_FALSE(driver_slots().available[107]);
    mark_slots(0, 0);
    EXPECT_FALSE(driver_slots().available[0]);
}

TEST_F(DriverSlotsTest, slot_of_a_missing_driver_is_fatal) {
    mark_slots(20, 2);
    check_slot(20);
    check_slot(21);
    for (uint16_t slot : std::initializer_list<uint16_t>{22, 111, 0xFFFF}) {
        try {
            check_slot(slot);
            FAIL() << slot;
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, 2);
            EXPECT_EQ(e.message, "driver slot " + std::to_string(int(slot)) +
                                     " called before its driver was loaded");
        }
    }
}

TEST_F(DriverSlotsTest, trace_logs_every_slot_call_when_switched_on) {
    mark_slots(21, 1);
    ::setenv("VORRIN_TRACE", "", 1);
    testing::internal::CaptureStderr();
    check_slot(21);
    check_slot(21);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorrin: slot 21\nvorrin: slot 21\n");
}

TEST_F(DriverSlotsTest, no_trace_without_the_switch) {
    mark_slots(21, 1);
    testing::internal::CaptureStderr();
    check_slot(21);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
