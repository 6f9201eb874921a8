#pragma once

#include "DSI/DSICollatingSequence.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "Support/EncodingType.h"
#include "Support/UnsafeSharedObject.h"

#include <string>

struct UCollator;

namespace Orvex {
namespace SQLEngine {

// Orders values by the Unicode collation of a locale, with the case, accent and kana
// sensitivities of a collating sequence.
class DSIExtUnicodeCollator : public Support::UnsafeSharedObjectT<ICollator>
{
public:
    // Throws "CannotCreateCollator" with the sequence's language when the locale cannot be opened.
    DSIExtUnicodeCollator(const DSI::DSICollatingSequence& sequence, Support::EncodingType encoding);

    ~DSIExtUnicodeCollator() override;

    DSIExtUnicodeCollator(const DSIExtUnicodeCollator&) = delete;
    DSIExtUnicodeCollator& operator=(const DSIExtUnicodeCollator&) = delete;

    int Compare(const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength)
        const override;

    // language[_country][_variant][@collation=keyword]
    static std::string BuildLocaleId(const DSI::DSICollatingSequence& sequence);

private:
    DSI::DSICollatingSequence m_sequence;
    Support::EncodingType m_encoding;
    UCollator* m_collator;
};

} // namespace SQLEngine
} // namespace Orvex
