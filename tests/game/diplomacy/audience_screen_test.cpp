// The audience screen on a headless screen in virtual time: the leader's
// face speaks a text while it waits for the answer, rests afterwards, and
// the text header without the Animations option shows no face at all.
#include "game/diplomacy/audience_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/diplomacy/audience.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "host/process.h"
#include "host/timing.h"
#include "host/window_events.h"
#include "support/fixture_files.h"
#include "support/ui_fixture.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

namespace {

constexpr int16_t kRival = 2;
constexpr uint8_t kChamber = 30, kFigure = 40, kRestFace = 50, kSpeakingFace = 60;
constexpr uint16_t kEnter = 0x1C0D;

struct Sample {
    uint32_t retrace;
    uint8_t face;  // the colour at the middle of the face
    uint32_t figure_sum;
};

struct Watch {
    int16_t face_x = 0, face_y = 0;
    bool whole_figure = false;  // also sum up the figure's pixels
    uint64_t answer_at = 0;
    bool answered = false;
    std::vector<Sample> samples;
};
Watch watch;

uint32_t figure_sum() {
    uint32_t sum = 0;
    for (int y = 0; y < 133; ++y)
        for (int x = 90; x < 90 + 139; ++x) sum = sum * 31 + page_memory(0)[y * 320 + x];
    return sum;
}

void watch_face() {
    if (!watch.answered && host_now_ns() >= watch.answer_at) {
        queue_key(kEnter);
        watch.answered = true;
    }
    // One sample a retrace is enough.
    if (!watch.samples.empty() && watch.samples.back().retrace == retrace_count()) return;
    const uint8_t middle = page_memory(0)[(watch.face_y + 24) * 320 + watch.face_x + 29];
    watch.samples.push_back({retrace_count(), middle, watch.whole_figure ? figure_sum() : 0u});
}

std::string picture_file(const std::vector<uint8_t>& pixels, uint16_t width, uint16_t height,
                         const PictureGraphicsPalette* palette = nullptr) {
    const std::vector<uint8_t> bytes = encode_picture(pixels.data(), width, height, palette);
    return std::string(bytes.begin(), bytes.end());
}

void fill(std::vector<uint8_t>& page, int x0, int y0, int w, int h, uint8_t colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) page[size_t(y * 320 + x)] = colour;
}

class AudienceScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The chamber, and a leader picture whose figure and two face pieces
        // each have a colour of their own.
        std::vector<uint8_t> chamber(320 * 200, kChamber);
        write("govt0a.pic", picture_file(chamber, 320, 200));
        std::vector<uint8_t> king(320 * 200, 0);
        fill(king, 181, 67, 139, 133, kFigure);
        fill(king, 1, 51, 59, 49, kRestFace);
        fill(king, 1, 151, 59, 49, kSpeakingFace);
        portrait = leader_portrait(kRival);
        char name[16];
        std::snprintf(name, sizeof name, "king%02d", portrait);
        write(std::string(name) + ".pic", picture_file(king, 320, 200));
        std::vector<uint8_t> rgb(256 * 3, 20);
        const PictureGraphicsPalette palette{0, 256, rgb.data()};
        const std::vector<uint8_t> dot(1, 0);
        write(std::string(name) + ".pal", picture_file(dot, 1, 1, &palette));
        // The game's data set behind the fixture pictures of the save
        // directory, which is searched first.
        set_directories(VORRIN_DATA_DIR, files.save().c_str());

        game_state.human_player = 1;
        game_state.nation_of_player[kRival] = kRival;
        game_state.government[kRival] = 1;
        std::strcpy(game_state.leader_names[kRival], "Rex");
        std::strcpy(game_state.people_adjectives[kRival], "Roman");
        std::strcpy(game_state.people_plural_names[kRival], "Romans");
        install_audience_screens();
        watch = Watch{};
        watch.face_x = int16_t(90 + kLeaderFaces[portrait].x);
        watch.face_y = int16_t(kLeaderFaces[portrait].y);
    }
    void TearDown() override {
        set_event_feed(nullptr);
        audience_screens() = AudienceScreens{};
        audience_open = false;
        set_directories(".", ".");
        UiTest::TearDown();
    }

    // The leader says `text`; Enter answers `ms` later.
    uint32_t speak(const char* text, uint64_t ms) {
        watch.answer_at = at(ms);
        set_event_feed(watch_face);
        const uint32_t start = retrace_count();
        audience_screens().say(text);
        set_event_feed(nullptr);
        return start;
    }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(files.save() / name, std::ios::binary) << bytes;
    }

    FixtureDirectories files;
    int16_t portrait = 0;
};

TEST(AudienceFace, the_speech_lasts_by_its_letters_and_the_mouth_opens_first) {
    EXPECT_EQ(talk_ticks("Hi there.\n Yes.\n No.\n"), 8 * kTicksPerLetter);
    EXPECT_EQ(talk_ticks("_Only a choice\n"), 0u);
    EXPECT_EQ(talk_ticks(std::string(500, 'a').c_str()), kLongestTalk);
    EXPECT_EQ(face_piece_at(0, 24), kFaceSpeaking);
    EXPECT_EQ(face_piece_at(kMouthTicks - 1, 24), kFaceSpeaking);
    EXPECT_EQ(face_piece_at(kMouthTicks, 24), kFaceAtRest);
    EXPECT_EQ(face_piece_at(2 * kMouthTicks, 24), kFaceSpeaking);
    EXPECT_EQ(face_piece_at(24, 24), kFaceAtRest);
    EXPECT_EQ(face_piece_at(1000, 24), kFaceAtRest);
    EXPECT_EQ(face_piece_at(0, 0), kFaceAtRest);
}

TEST_F(AudienceScreenTest, the_leader_speaks_with_moving_mouth_then_rests_until_the_answer) {
    game_state.game_options = kOptionAnimations;
    const uint16_t free_before = largest_free_block();
    audience_screens().open(kRival);
    audience_open = true;
    // The figure stands on the chamber, its face at rest.
    EXPECT_EQ(pixel(0, 0), kChamber);
    EXPECT_EQ(pixel(95, 5), kFigure);
    EXPECT_EQ(pixel(watch.face_x + 29, watch.face_y + 24), kRestFace);

    const char* text = "Greetings from the\nmost exalted Emperor:\nRex of the Romans...\n";
    const uint32_t talk = talk_ticks(text);
    ASSERT_GT(talk, 8 * kMouthTicks);
    // Three seconds: the speech and a long rest after it.
    const uint32_t start = speak(text, 3000);
    ASSERT_TRUE(watch.answered);
    ASSERT_GT(watch.samples.size(), 100u);

    int checked_speaking = 0, checked_resting = 0, changes = 0;
    uint8_t last = watch.samples.front().face;
    for (const Sample& s : watch.samples) {
        const uint32_t t = s.retrace - start;
        if (s.face != last) ++changes;
        last = s.face;
        ASSERT_TRUE(s.face == kSpeakingFace || s.face == kRestFace) << "tick " << t;
        // Away from the edges of a phase the face is the one the clock asks.
        const uint32_t phase = t % kMouthTicks;
        if (t < talk && phase >= 2 && phase + 2 < kMouthTicks) {
            EXPECT_EQ(s.face, face_piece_at(t, talk) == kFaceSpeaking ? kSpeakingFace : kRestFace)
                << "tick " << t;
            ++checked_speaking;
        } else if (t > talk + 2) {
            EXPECT_EQ(s.face, kRestFace) << "tick " << t;
            ++checked_resting;
        }
    }
    EXPECT_GT(checked_speaking, 10);
    EXPECT_GT(checked_resting, 10);
    // Open and shut for every pair of phases of the speech, and no more.
    const int phases = int((talk + kMouthTicks - 1) / kMouthTicks);
    EXPECT_GE(changes, phases - 2);
    EXPECT_LE(changes, phases + 1);
    // After the answer the leader listens at rest.
    EXPECT_EQ(pixel(watch.face_x + 29, watch.face_y + 24), kRestFace);

    // A second text: the mouth moves again.
    watch.samples.clear();
    watch.answered = false;
    speak("We ignore your\nfeeble threats.\n", 1000);
    bool spoke = false;
    for (const Sample& s : watch.samples) spoke = spoke || s.face == kSpeakingFace;
    EXPECT_TRUE(spoke);

    audience_screens().close();
    audience_open = false;
    // The face pieces are given back.
    EXPECT_EQ(largest_free_block(), free_before);
}

TEST_F(AudienceScreenTest, the_text_header_shows_no_face_and_never_changes) {
    game_state.game_options = 0;
    audience_screens().open(kRival);
    audience_open = true;
    EXPECT_EQ(count_colour(0, 0, 320, 200, kFigure), 0);
    watch.whole_figure = true;
    speak("Greetings from the\nmost exalted Emperor:\nRex of the Romans...\n", 2000);
    ASSERT_TRUE(watch.answered);
    ASSERT_GT(watch.samples.size(), 100u);
    for (const Sample& s : watch.samples) {
        EXPECT_EQ(s.figure_sum, watch.samples.front().figure_sum);
        EXPECT_NE(s.face, kRestFace);
        EXPECT_NE(s.face, kSpeakingFace);
    }
    EXPECT_EQ(count_colour(0, 0, 320, 200, kRestFace), 0);
    EXPECT_EQ(count_colour(0, 0, 320, 200, kSpeakingFace), 0);
    audience_screens().close();
    audience_open = false;
}

}  // namespace

}  // namespace game
