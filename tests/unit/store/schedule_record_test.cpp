/*
 * Pins the fixed byte layout of ScheduleRecord: a fully set sample is encoded, then every number,
 * text, one-byte flag and filler area is checked at its offset and the record is read back. Two
 * more tests cover the zero-terminated AlarmFile field and text cut to fit its field. The helpers
 * read raw bytes: int32At takes the least significant byte first, textAt does no trimming, and
 * padded builds the expected blank-filled field.
 */
#include "store/schedule_record.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, int offset) {
    std::uint32_t value = 0;
    // Builds the value from offset+3 down to offset, so the first byte is the least significant.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes.at(static_cast<std::size_t>(offset + i));
    }
    return static_cast<std::int32_t>(value);
}

std::string textAt(const std::vector<std::uint8_t>& bytes, int offset, int width) {
    // Returns the raw bytes with their padding, so each expectation must be padded to the width.
    return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
}

std::string padded(const std::string& text, int width) {
    // Expects text no longer than width; a longer text would make the subtraction wrap.
    return text + std::string(static_cast<std::size_t>(width) - text.size(), ' ');
}

ScheduleRecord sampleTask() {
    ScheduleRecord task;
    task.ID = 70001;
    task.TaskType = "Run Program";
    task.Category = "Backups";
    task.Description = "Nightly backup";
    task.Command = "rsync -a /home /mnt/backup";
    task.Path = "/home/user";
    task.ScheduleType = "Day of Week";
    task.Sunday = 1;
    task.Tuesday = 1;
    task.Saturday = 1;
    task.MonthRepeat = "Twice - 1st, 15th";
    task.Offset = -2;
    task.Every = 3;
    task.Every2nd = 1;
    task.EveryLast = 1;
    task.LastDayofMonth = 1;
    task.EveryType = "hour(s)";
    task.Date = 72900;
    task.Time = 4500001;
    task.LastRunDate = 72893;
    task.LastRunTime = 4500002;
    task.SkipNextTime = 1;
    task.Alarm = 1;
    task.AlarmFile = "/usr/share/sounds/alarm.wav";
    task.AdvanceWarnDate = 72899;
    task.AdvanceWarnTime = 3600001;
    task.AdvanceWarned = 1;
    task.Warn = 1;
    task.SkipIfScriptActive = 1;
    task.UserSkip = 1;
    task.Completed = 1;
    task.ExpiryDate = 73000;
    task.ExpiryTime = 100;
    task.ShiftType = "Previous day";
    task.ExceptWeekdays = 1;
    task.ExceptTime = 1;
    task.ExceptTimeBegin = 200;
    task.ExceptTimeEnd = 300;
    task.ExceptDays = "Y     Y";
    task.ShiftedID = 70002;
    task.ChangedBy = "jsmith";
    task.ChangedDate = 72880;
    task.ChangedTime = 400;
    task.FirstID = 69999;
    task.Email = "jsmith@example.org";
    // Memo text, kept outside the fixed bytes.
    task.Message = "not part of the fixed record";
    return task;
}

TEST(ScheduleRecordLayout, EveryFieldSitsAtItsOffsetWithItsWidth) {
    const ScheduleRecord task = sampleTask();
    const auto bytes = encodeRecord(task);
    // 1173 bytes is the fixed record without the memo.
    ASSERT_EQ(bytes.size(), 1173u);

    struct Number {
        int offset;
        std::int32_t expected;
    };
    // Each pair is a field's offset and its expected value; Offset -2 at 674 reads back negative
    // through the signed cast.
    for (const auto& [offset, expected] : std::vector<Number>{{0, 70001},
                                                              {674, -2},
                                                              {678, 3},
                                                              {708, 72900},
                                                              {712, 4500001},
                                                              {716, 72893},
                                                              {720, 4500002},
                                                              {981, 72899},
                                                              {985, 3600001},
                                                              {1007, 73000},
                                                              {1011, 100},
                                                              {1039, 200},
                                                              {1043, 300},
                                                              {1067, 70002},
                                                              {1101, 72880},
                                                              {1105, 400},
                                                              {1109, 69999}}) {
        EXPECT_EQ(int32At(bytes, offset), expected) << "offset " << offset;
    }

    struct Text {
        int offset;
        int width;
        std::string expected;
    };
    for (const auto& [offset, width, expected] :
         std::vector<Text>{{44, 20, "Run Program"},
                           {64, 20, "Backups"},
                           {84, 40, "Nightly backup"},
                           {124, 255, "rsync -a /home /mnt/backup"},
                           {379, 255, "/home/user"},
                           {634, 15, "Day of Week"},
                           {656, 18, "Twice - 1st, 15th"},
                           {688, 20, "hour(s)"},
                           {1015, 20, "Previous day"},
                           {1047, 20, "Y     Y"},
                           {1071, 30, "jsmith"},
                           {1113, 60, "jsmith@example.org"}}) {
        // Text fields are blank-filled to their width, so "Backups" at 64 is 7 letters followed by
        // 13 spaces.
        EXPECT_EQ(textAt(bytes, offset, width), padded(expected, width)) << "offset " << offset;
    }

    // Flags 649..655 (Sunday..Saturday), 682..687, 724/725, 989, 999..1006, 1035..1038.
    const std::vector<std::pair<int, int>> flags{
        {649, 1},  {650, 0},  {651, 1},  {652, 0},  {653, 0},  {654, 0},  {655, 1},
        {682, 0},  {683, 1},  {684, 0},  {685, 0},  {686, 1},  {687, 1},  {724, 1},
        {725, 1},  {989, 1},  {999, 1},  {1000, 0}, {1001, 1}, {1002, 0}, {1003, 1},
        {1004, 0}, {1005, 1}, {1006, 0}, {1035, 0}, {1036, 1}, {1037, 0}, {1038, 1}};
    // Sunday at 649 through Saturday at 655 give 1,0,1,0,0,0,1, matching the sample's Sunday,
    // Tuesday and Saturday.
    for (const auto& [offset, expected] : flags) {
        EXPECT_EQ(bytes[static_cast<std::size_t>(offset)], expected) << "offset " << offset;
    }

    EXPECT_EQ(textAt(bytes, 4, 40), std::string(40, ' ')) << "reserved 4-43 are spaces";
    EXPECT_EQ(textAt(bytes, 990, 9), std::string(9, '\0')) << "reserved 990-998 are zero";
}

TEST(ScheduleRecordLayout, ReadsBackWhatItWrote) {
    const ScheduleRecord task = sampleTask();
    ScheduleRecord back = decodeRecord<ScheduleRecord>(encodeRecord(task));
    back.Message = task.Message; // the memo travels beside the record
    // Comparing the encoded bytes checks every field at once, not just the three spot checks
    // below.
    EXPECT_EQ(encodeRecord(back), encodeRecord(task));
    EXPECT_EQ(back.Description, "Nightly backup");
    EXPECT_EQ(back.Offset, -2);
    EXPECT_EQ(back.ExceptDays, "Y     Y");
}

TEST(ScheduleRecordLayout, AlarmFileIsZeroTerminated) {
    ScheduleRecord task;
    task.AlarmFile = "BEEP";
    auto bytes = encodeRecord(task);
    // AlarmFile starts at 726, and a short value is followed by zeros, not spaces, up to the end
    // of the field.
    EXPECT_EQ(textAt(bytes, 726, 5), std::string("BEEP\0", 5));
    EXPECT_EQ(textAt(bytes, 726 + 4, 255 - 4), std::string(251, '\0'));

    // At most 254 characters: the last byte of the field stays the terminator.
    task.AlarmFile = std::string(300, 'w');
    bytes = encodeRecord(task);
    EXPECT_EQ(textAt(bytes, 726, 254), std::string(254, 'w'));
    // Byte 980 is the last of the 255-byte field (726 + 255 = 981), and it is kept as the
    // terminator.
    EXPECT_EQ(bytes[980], 0);
    // Byte 981 begins AdvanceWarnDate, which this task leaves at zero.
    EXPECT_EQ(bytes[981], 0) << "the next field is untouched";
    EXPECT_EQ(decodeRecord<ScheduleRecord>(bytes).AlarmFile, std::string(254, 'w'));
}

TEST(ScheduleRecordLayout, TextLongerThanItsFieldIsCut) {
    ScheduleRecord task;
    task.Description = std::string(39, 'd') + "\xC3\xA9" + "tail"; // "é" straddles byte 40
    task.Category = std::string(25, 'c');
    const auto bytes = encodeRecord(task);
    // Plain text longer than the field keeps only its first 20 bytes.
    EXPECT_EQ(textAt(bytes, 64, 20), std::string(20, 'c'));
    // The cut drops the whole two-byte character rather than half of it, and the freed byte is
    // padded with a space.
    EXPECT_EQ(textAt(bytes, 84, 40), std::string(39, 'd') + " ");
    EXPECT_EQ(textAt(bytes, 124, 1), " ") << "the next field is untouched";
    // Decoding strips the trailing pad, leaving the 39 letters.
    EXPECT_EQ(decodeRecord<ScheduleRecord>(bytes).Description, std::string(39, 'd'));
}

} // namespace
} // namespace vt
