// A driver thread and the interface on the same buffers at once: a writer appends 16
// channels at 1000 Hz into a ring and into a growing buffer while a reader drains the ring
// and takes sections of the growing buffer. Every sample carries its sequence number, so a
// lost, repeated or torn sample shows. A short run is part of the normal tests; with
// BRINDLEMARK_SOAK=1 it runs for 30 s (scripts/soak runs it under ThreadSanitizer).
#include "model/test/CXData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds RunTime()
{
    const char* soak = std::getenv("BRINDLEMARK_SOAK");
    return std::chrono::milliseconds(soak && std::string(soak) == "1" ? 30000 : 300);
}

TEST(XDataSoak, WriterAndReaderTogetherLoseAndRepeatNothing)
{
    CreateSampleHeap();
    constexpr int kChannels = 16;
    {
        CXData ring(kChannels * 1000, CXData::kInt, CXData::kRingMode); // one second of samples
        CXData growing(0, CXData::kDouble, CXData::kGrowingMode);
        std::atomic<bool> done{false};
        std::atomic<int64_t> written{0};
        std::atomic<int> appendFailures{0};

        std::thread writer([&] {
            int32_t frame[kChannels];
            double values[kChannels];
            int64_t next = 0;
            const auto end = Clock::now() + RunTime();
            auto due = Clock::now();
            while (Clock::now() < end) {
                for (int c = 0; c < kChannels; ++c) {
                    frame[c] = static_cast<int32_t>(next + c);
                    values[c] = static_cast<double>(next + c);
                }
                if (ring.UpdateInts(frame, kChannels) != 1 || growing.UpdateDoubles(values, kChannels) != 1)
                    ++appendFailures;
                next += kChannels;
                written = next;
                due += std::chrono::milliseconds(1);
                std::this_thread::sleep_until(due);
            }
            done = true;
        });

        int64_t expected = 0;
        int64_t sectionErrors = 0;
        int64_t sections = 0;
        std::vector<int32_t> chunk(4096);
        std::vector<double> section(256);
        auto drain = [&] {
            int32_t got;
            while ((got = ring.GetInts(chunk.data(), static_cast<int32_t>(chunk.size()))) > 0) {
                for (int32_t i = 0; i < got; ++i) {
                    if (chunk[static_cast<size_t>(i)] != static_cast<int32_t>(expected)) {
                        ADD_FAILURE() << "sample " << expected << " read as " << chunk[static_cast<size_t>(i)];
                        expected = chunk[static_cast<size_t>(i)];
                    }
                    ++expected;
                }
            }
        };
        while (!done) {
            drain();
            // A section near the end of what is there so far: each value is its own index.
            const int64_t count = growing.GetByteCount() / 8;
            if (count > 0) {
                const int32_t start = static_cast<int32_t>(count > 256 ? count - 256 : 0);
                const int32_t got = growing.GetDataSection(section.data(), start, 256, true);
                for (int32_t i = 0; i < got; ++i)
                    if (section[static_cast<size_t>(i)] != static_cast<double>(start + i))
                        ++sectionErrors;
                ++sections;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        writer.join();
        drain();

        EXPECT_EQ(expected, written.load());
        EXPECT_GT(written.load(), 0);
        EXPECT_EQ(ring.GetDroppedCount(), 0);
        EXPECT_EQ(appendFailures.load(), 0);
        EXPECT_EQ(sectionErrors, 0);
        EXPECT_GT(sections, 0);
        EXPECT_EQ(growing.GetElementCount(), written.load());
    }
    DestroySampleHeap();
}

} // namespace
