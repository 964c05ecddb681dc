#pragma once
// Takes the acceleration channel of a dynamometer record for stroke location: a private copy,
// flipped when the accelerometer was mounted upside down and the user agrees.
#include <memory>

class CAnalysisInteraction;
class CChannel;

class CAccelerationProcessor {
public:
    static constexpr const char* kFlipQuestion =
        "The Acceleration data appears to be upside down. Would you like to flip the data?";

    // Questions go to the interaction given, or to message boxes.
    explicit CAccelerationProcessor(CAnalysisInteraction* interaction = nullptr);
    virtual ~CAccelerationProcessor() = default;

    // A copy of the channel with its samples, owned by the caller; null for no channel.
    std::unique_ptr<CChannel> TakeAccelChannel(const CChannel* channel);
    // The mean of the signal samples lies from -6 to -1.
    static bool IsUpsideDown(const CChannel& channel);
    bool AskFlip();
    // Negates the signal samples and converts them to engineering units again.
    static void FlipData(CChannel& channel);

private:
    CAnalysisInteraction* m_pInteraction;
};
