#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/Materializer/ICellComparator.h"
#include "Support/EncodingType.h"
#include "Support/SharedPtr.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// Orders character values by a collator after dropping their trailing blanks, so that
// blank-padded index keys equal their unpadded values.
class ETTrimCharCellComparator : public ICellComparator
{
public:
    // Throws "InvalidArgument" for an empty collator. Encodings beyond UTF-32BE pad with
    // a single 0x20 byte, right for the ASCII-compatible single- and multi-byte sets.
    ETTrimCharCellComparator(Support::SharedPtr<ICollator> collator, Support::EncodingType encoding);

    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength)
        const override;

    // The length of value without its trailing pad sequences.
    unsigned int TrimmedLength(const unsigned char* value, unsigned int length) const;

private:
    Support::SharedPtr<ICollator> m_collator;
    std::vector<unsigned char> m_pad;
};

} // namespace SQLEngine
} // namespace Orvex
