#pragma once

#include "Support/IWStreamConverter.h"

namespace Orvex {
namespace Support {

// The state machine shared by the stream converters. In NUL mode every target
// piece ends with one zero code unit of the target encoding (not counted in
// the bytes written) and holds only whole code points.
class AbstractWideStreamConverter : public IWStreamConverter
{
public:
    void SetSource(const unsigned char* source, int lengthInBytes) override;
    void SetTarget(unsigned char* target, int capacityInBytes) override;
    bool CanConvert(EncodingType source, EncodingType target) const override;
    int Convert(bool flush) override;
    bool HasTargetDataLeft() const override;
    void ReInitialize() override;

protected:
    AbstractWideStreamConverter(EncodingType source, EncodingType target, bool nulTerminated);

    virtual void DoConvert() = 0;
    virtual void DoConvertWithNul() = 0;

    // Called after a new source piece is set.
    virtual void OnSourceSet() {}

    // Called when the caller ends the value and everything is converted: a
    // stateful target writes what returns it to its initial state.
    virtual void DoFinish() {}

    int SourceBytesLeft() const { return m_sourceLength - (m_sourcePos - m_sourceStart); }
    int TargetRoom() const { return m_targetCapacity - (m_targetPos - m_targetStart); }
    void WriteTerminator();

    EncodingType m_sourceEncoding;
    EncodingType m_targetEncoding;
    bool m_isNulTerminated;
    bool m_isSourceConsumed;
    bool m_isTargetFull;
    bool m_isDataPending;
    const unsigned char* m_sourceStart;
    const unsigned char* m_sourcePos;
    int m_sourceLength;
    unsigned char* m_targetStart;
    unsigned char* m_targetPos;
    int m_targetCapacity;
    int m_bytesWritten;
    unsigned char m_targetCodeUnitSize;
    unsigned char m_targetCodePointSize;
};

} // namespace Support
} // namespace Orvex
