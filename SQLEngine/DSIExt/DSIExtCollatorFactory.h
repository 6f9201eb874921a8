#pragma once

#include "SQLEngine/DSIExt/ICollatorFactory.h"

namespace Orvex {
namespace SQLEngine {

// The engine's collator factory: the binary collator for collation kind 0, the Unicode
// collator otherwise. A data source overrides the custom hooks to supply its own.
class DSIExtCollatorFactory : public ICollatorFactory
{
public:
    DSIExtCollatorFactory() = default;

    ~DSIExtCollatorFactory() override = default;

    int GetDefaultCollation(short code) override;

    // 0 for "BINARY" in any letter case; throws "InvalidCollationName" for other unknown names.
    int GetCollationByName(const Support::orvex_wstring& name) override;

    Support::SharedPtr<ICollator> CreateCollator(
        const DSI::DSICollatingSequence& sequence, Support::EncodingType encoding) override;

    // An empty pointer lets the factory choose.
    virtual Support::SharedPtr<ICollator> CreateCustomCollator(
        const DSI::DSICollatingSequence& sequence, Support::EncodingType encoding);

    // -1: no answer.
    virtual int GetDefaultCustomCollation(short code);

    // -1: no answer.
    virtual int GetCustomCollationByName(const Support::orvex_wstring& name);
};

} // namespace SQLEngine
} // namespace Orvex
