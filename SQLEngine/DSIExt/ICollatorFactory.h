#pragma once

#include "DSI/DSICollatingSequence.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "Support/EncodingType.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// Makes the collator of a column from its collating sequence and the encoding of its values.
class ICollatorFactory
{
public:
    virtual ~ICollatorFactory() {}

    virtual int GetDefaultCollation(short code) = 0;

    virtual int GetCollationByName(const Support::orvex_wstring& name) = 0;

    virtual Support::SharedPtr<ICollator> CreateCollator(
        const DSI::DSICollatingSequence& sequence, Support::EncodingType encoding) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
