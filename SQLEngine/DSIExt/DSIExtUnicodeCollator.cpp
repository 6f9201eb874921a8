/*
 * Compares encoded strings with an ICU collator that is opened and configured once, in the
 * constructor. The collating sequence is turned into a locale identifier for opening it and into
 * strength and attribute settings afterwards. Compare then picks a way to feed the bytes to ICU by
 * encoding: directly, through an iterator, or after conversion. Lengths come in as bytes
 * throughout.
 */
#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"

#include "SQLEngine/DSIExt/DSIExtCollationTypeTable.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/unistr.h>

namespace Orvex {
namespace SQLEngine {

namespace {

void ApplySensitivities(UCollator* collator, const DSI::DSICollatingSequence& sequence)
{
    UErrorCode status = U_ZERO_ERROR;
    // With kana sensitivity off, these branches settle the strength: secondary ignores case but
    // keeps accents, and primary ignores both. If case and accents both count, no branch runs and
    // the locale's own strength stays.
    if (!sequence.m_isCaseSensitive)
    {
        ucol_setStrength(collator, sequence.m_isAccentSensitive ? UCOL_SECONDARY : UCOL_PRIMARY);
    }
    else if (!sequence.m_isAccentSensitive)
    {
        // Primary strength alone would drop case along with accents; the separate case level
        // brings case back. So "role" and "Role" differ while "role" and "rôle" are equal.
        ucol_setStrength(collator, UCOL_PRIMARY);
        ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &status);
    }
    // ICU calls do nothing when handed a failure status, so an error from the case level must not
    // carry over to the kana attribute.
    status = U_ZERO_ERROR;
    if (sequence.m_isKanaSensitive)
    {
        ucol_setStrength(collator, UCOL_QUATERNARY);
        ucol_setAttribute(collator, UCOL_HIRAGANA_QUATERNARY_MODE, UCOL_ON, &status);
    }
    else
    {
        ucol_setAttribute(collator, UCOL_HIRAGANA_QUATERNARY_MODE, UCOL_OFF, &status);
    }
}

// Comparing advances both iterators, so each call needs freshly set ones.
int CompareIterators(const UCollator* collator, UCharIterator& left, UCharIterator& right)
{
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollIter(collator, &left, &right, &status);
}

} // namespace

DSIExtUnicodeCollator::DSIExtUnicodeCollator(const DSI::DSICollatingSequence& sequence, Support::EncodingType encoding) :
    m_sequence(sequence), m_encoding(encoding), m_collator(nullptr)
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(BuildLocaleId(sequence).c_str(), &status);
    // Only real errors count. When ICU falls back to a parent or default locale it reports a
    // warning, which passes this test.
    if (U_FAILURE(status))
    {
        // The destructor does not run for an object whose constructor throws, so a collator must
        // be closed here.
        if (nullptr != m_collator)
        {
            ucol_close(m_collator);
        }
        throw SESqlErrorException(SESqlError(CannotCreateCollator), {Support::orvex_wstring(sequence.m_language)});
    }
    ApplySensitivities(m_collator, sequence);
}

DSIExtUnicodeCollator::~DSIExtUnicodeCollator()
{
    ucol_close(m_collator);
}

std::string DSIExtUnicodeCollator::BuildLocaleId(const DSI::DSICollatingSequence& sequence)
{
    std::string id = sequence.m_language;
    if (!sequence.m_country.empty())
    {
        id += "_" + sequence.m_country;
    }
    if (!sequence.m_variant.empty())
    {
        id += "_" + sequence.m_variant;
    }
    // Type 0 and values outside the table add no keyword, which leaves the locale's default
    // collation. The keyword has to follow the underscore parts: language "de" and country "DE"
    // give "de_DE", then "@collation=" and the table's value.
    if ((0 < sequence.m_collationType) && (sequence.m_collationType < DSIExtCollationTypeTable::COLLATION_TYPE_COUNT))
    {
        id += "@collation=";
        id += DSIExtCollationTypeTable::GetValue(sequence.m_collationType);
    }
    return id;
}

int DSIExtUnicodeCollator::Compare(
    const unsigned char* left, unsigned int leftLength, const unsigned char* right, unsigned int rightLength) const
{
    switch (m_encoding)
    {
        case Support::ENC_UTF_16LE:
            // The values are in the host's UTF-16 order; a trailing odd byte is no code unit.
            return ucol_strcoll(
                m_collator,
                reinterpret_cast<const UChar*>(left),
                static_cast<int32_t>(leftLength / 2),
                reinterpret_cast<const UChar*>(right),
                static_cast<int32_t>(rightLength / 2));
        case Support::ENC_UTF_16BE:
        {
            UCharIterator leftIterator;
            UCharIterator rightIterator;
            // The iterator decodes the caller's bytes in place and takes its length in bytes, so
            // nothing is halved here as it is for little-endian input.
            uiter_setUTF16BE(&leftIterator, reinterpret_cast<const char*>(left), static_cast<int32_t>(leftLength));
            uiter_setUTF16BE(&rightIterator, reinterpret_cast<const char*>(right), static_cast<int32_t>(rightLength));
            return CompareIterators(m_collator, leftIterator, rightIterator);
        }
        case Support::ENC_UTF_8:
        {
            UCharIterator leftIterator;
            UCharIterator rightIterator;
            uiter_setUTF8(&leftIterator, reinterpret_cast<const char*>(left), static_cast<int32_t>(leftLength));
            uiter_setUTF8(&rightIterator, reinterpret_cast<const char*>(right), static_cast<int32_t>(rightLength));
            return CompareIterators(m_collator, leftIterator, rightIterator);
        }
        default:
        {
            // Bytes that do not convert become substitution characters and compare as such.
            const char* codePage = Support::EncodingInfo::GetEncodingName(m_encoding);
            // Both values are converted in full on every comparison, which makes this the
            // costliest path. The buffers passed to ICU belong to these two strings, which live
            // until the return.
            const icu::UnicodeString leftText(
                reinterpret_cast<const char*>(left), static_cast<int32_t>(leftLength), codePage);
            const icu::UnicodeString rightText(
                reinterpret_cast<const char*>(right), static_cast<int32_t>(rightLength), codePage);
            return ucol_strcoll(
                m_collator, leftText.getBuffer(), leftText.length(), rightText.getBuffer(), rightText.length());
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
