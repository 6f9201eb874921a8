#pragma once

#include "Support/AbstractWideStreamConverter.h"

#include <unicode/utypes.h>

#include <vector>

struct UConverter;

namespace Orvex {
namespace Support {

// Converts through UTF-16: the source converter fills an intermediate buffer
// of up to 65,535 code units, the target converter writes from it. An
// incomplete sequence at the end of a source piece stays in the source
// converter until the next piece completes it.
class WideStreamConverter : public AbstractWideStreamConverter
{
public:
    WideStreamConverter(EncodingType source, EncodingType target, bool nulTerminated);
    ~WideStreamConverter() override;

    WideStreamConverter(const WideStreamConverter&) = delete;
    WideStreamConverter& operator=(const WideStreamConverter&) = delete;

    void ReInitialize() override;

protected:
    void DoConvert() override;
    void DoConvertWithNul() override;
    void OnSourceSet() override;
    void DoFinish() override;

private:
    static constexpr int BUFFER_UNITS = 65536;
    static constexpr int FILL_UNITS = 65535;
    // Room for the bytes of any one code point, escape sequences of stateful
    // encodings included.
    static constexpr int HELD_BACK_CAPACITY = 64;

    void Fill();

    // Converts into [target position, limit); true when the limit stopped it.
    bool ConvertUpTo(unsigned char* limit);

    // Writes the held-back bytes; false when they do not fit before the limit.
    // With in_canSplit, what fits is written and the rest stays held back.
    bool WriteHeldBack(unsigned char* limit, bool in_canSplit);

    // Converts in_units code units at the read position (none: only what the
    // converter keeps; in_flush: and what ends the value) into out_bytes, which
    // has room for HELD_BACK_CAPACITY bytes; returns the bytes produced.
    int ConvertFew(unsigned char* out_bytes, int in_units, bool in_flush);

    // Converts one code point at a time until the next one does not fit
    // before the limit, whose bytes are then held back.
    void FinishByCodePoints(unsigned char* limit);

    UConverter* m_sourceConverter;
    UConverter* m_targetConverter;
    std::vector<UChar> m_buffer;
    int m_readPos;
    int m_endPos;
    unsigned char m_heldBack[HELD_BACK_CAPACITY];
    int m_heldBackCount;
    // The target converter took input since the value began or was last
    // finished; only then may finishing write anything (ISO-2022-KR would
    // repeat its header).
    bool m_hasUnfinishedOutput;
};

} // namespace Support
} // namespace Orvex
