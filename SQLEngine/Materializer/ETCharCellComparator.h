#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/Materializer/ICellComparator.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// Orders character values by a collator, exactly as given.
class ETCharCellComparator : public ICellComparator
{
public:
    // Throws "InvalidArgument" for an empty collator.
    explicit ETCharCellComparator(Support::SharedPtr<ICollator> collator);

    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength)
        const override;

private:
    Support::SharedPtr<ICollator> m_collator;
};

} // namespace SQLEngine
} // namespace Orvex
