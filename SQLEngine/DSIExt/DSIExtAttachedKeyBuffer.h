#pragma once

#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"

namespace Orvex {
namespace SQLEngine {

// Points at the caller's bytes without copying them; they must outlive every read of the value.
class DSIExtAttachedKeyBuffer : public DSIExtKeyBuffer
{
public:
    DSIExtAttachedKeyBuffer() : DSIExtKeyBuffer(false) {}

    // The clone owns a copy of the bytes pointed at.
    Support::AutoPtr<DSIExtKeyBuffer> Clone() const override;

    void SetValue(const DSIExtKeySegment& segment) override;
};

} // namespace SQLEngine
} // namespace Orvex
