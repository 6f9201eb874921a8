/*
 * Maps encoding names to EncodingType values through a map of upper-cased ICU names built on the
 * first GetEncodingEnum call. A name that is no key is retried through each of its ICU aliases
 * before the lookup throws. The default encoding takes the same path, starting from ICU's default
 * converter name.
 */
#include "Support/ICUUtils.h"

#include "Support/EncodingTable.h"
#include "Support/ErrorException.h"
#include "Support/orvex_string.h"

#include <unicode/ucnv.h>

#include <array>

namespace Orvex {
namespace Support {

namespace {

constexpr std::array<const char*, ENC_COUNT> MakeNames()
{
    std::array<const char*, ENC_COUNT> names{};
    for (int i = 0; i < ENC_COUNT; ++i)
    {
        names[i] = ENCODING_TABLE[i].m_icuName;
    }
    return names;
}

// Filled at compile time and kept for the whole run, so s_encodings can point into it.
constexpr std::array<const char*, ENC_COUNT> ENCODING_NAMES = MakeNames();

[[noreturn]] void ThrowNotRecognized()
{
    throw ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, "EncodingNotRecog");
}

} // namespace

const char* const* const ICUUtils::s_encodings = ENCODING_NAMES.data();
std::map<std::string, EncodingType> ICUUtils::s_encodingNameToEnumMap;

void ICUUtils::InitializeEncodingMap()
{
    for (int i = 0; i < ENC_COUNT; ++i)
    {
        std::string key(ENCODING_TABLE[i].m_icuName);
        StrToUpper(key);
        // Keys are stored in upper case and lookups convert the same way, which makes them ignore
        // case.
        s_encodingNameToEnumMap[key] = static_cast<EncodingType>(i);
    }
    s_encodingNameToEnumMap["WINDOWS-949-2000"] = ENC_WINDOWS_949;
}

// ENC_DEFAULT_ANSI means "not found" here. This method does not fill the map, so before
// InitializeEncodingMap has run every name gets that result.
EncodingType ICUUtils::GetEncodingEnum_Internal(const std::string& name)
{
    std::string key(name);
    StrToUpper(key);
    const auto it = s_encodingNameToEnumMap.find(key);
    return it == s_encodingNameToEnumMap.end() ? ENC_DEFAULT_ANSI : it->second;
}

EncodingType ICUUtils::GetEncodingEnum(const std::string& name)
{
    if (s_encodingNameToEnumMap.empty())
    {
        InitializeEncodingMap();
    }

    const EncodingType direct = GetEncodingEnum_Internal(name);
    if (direct != ENC_DEFAULT_ANSI)
    {
        return direct;
    }

    UErrorCode status = U_ZERO_ERROR;
    const uint16_t aliasCount = ucnv_countAliases(name.c_str(), &status);
    if (U_SUCCESS(status))
    {
        for (uint16_t i = 0; i < aliasCount; ++i)
        {
            // ICU functions return at once when status already holds a failure, so without this
            // reset one bad alias would spoil all later ones.
            status = U_ZERO_ERROR;
            const char* alias = ucnv_getAlias(name.c_str(), i, &status);
            if (U_SUCCESS(status) && alias)
            {
                const EncodingType found = GetEncodingEnum_Internal(alias);
                if (found != ENC_DEFAULT_ANSI)
                {
                    return found;
                }
            }
        }
    }
    // Also reached when ICU does not know the name, since it then has no aliases to try.
    ThrowNotRecognized();
}

EncodingType ICUUtils::GetDefaultAnsiEncoding()
{
    const char* defaultName = ucnv_getDefaultName();
    if (!defaultName)
    {
        ThrowNotRecognized();
    }
    return GetEncodingEnum(defaultName);
}

} // namespace Support
} // namespace Orvex
