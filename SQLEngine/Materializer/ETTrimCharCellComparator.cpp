/*
 * Compares character values by cutting trailing pad sequences off both sides and handing the
 * shortened lengths to the collator. The pad is one blank in the encoding given to the
 * constructor. The value bytes are neither changed nor copied; only the lengths shrink.
 */
#include "SQLEngine/Materializer/ETTrimCharCellComparator.h"

#include "SQLEngine/SEErrorPlace.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {

std::vector<unsigned char> PadFor(Support::EncodingType encoding)
{
    switch (encoding)
    {
        case Support::ENC_UTF_16LE:
            return {0x20, 0x00};
        case Support::ENC_UTF_16BE:
            return {0x00, 0x20};
        case Support::ENC_UTF_32LE:
            return {0x20, 0x00, 0x00, 0x00};
        case Support::ENC_UTF_32BE:
            return {0x00, 0x00, 0x00, 0x20};
        default:
            return {0x20};
    }
}

} // namespace

ETTrimCharCellComparator::ETTrimCharCellComparator(
    Support::SharedPtr<ICollator> collator, Support::EncodingType encoding) :
    m_collator(collator), m_pad(PadFor(encoding))
{
    if (m_collator.IsNull())
    {
        SE_THROW_INVALID_ARG("TemporaryTable/ETTrimCharCellComparator");
    }
}

unsigned int ETTrimCharCellComparator::TrimmedLength(const unsigned char* value, unsigned int length) const
{
    const unsigned int padLength = static_cast<unsigned int>(m_pad.size());
    // Whole pad units are compared from the end, so the UTF-16LE bytes 41 00 20 00 go from length
    // 4 to 2. The length test comes first, so an all-blank value ends at 0 without reading before
    // its start.
    while ((length >= padLength) && (0 == std::memcmp(value + length - padLength, m_pad.data(), padLength)))
    {
        length -= padLength;
    }
    return length;
}

int ETTrimCharCellComparator::Compare(
    const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const
{
    return m_collator->Compare(left, TrimmedLength(left, leftLength), right, TrimmedLength(right, rightLength));
}

} // namespace SQLEngine
} // namespace Orvex
