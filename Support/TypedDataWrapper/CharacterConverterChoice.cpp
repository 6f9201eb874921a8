/*
 * Compares the encodings of both sides to pick a plain copy or a recoding; width chooses between
 * the two recodings only once the encodings differ. A SQL side reports its own encoding, while a C
 * side is reduced to wide or narrow and mapped to one of two orvex_wstring statics. Those statics
 * are read on each call, so a choice reflects their values at that moment.
 */
#include "Support/TypedDataWrapper/CharacterConverterChoice.h"

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

namespace {

// A C side bound as SQL_C_DEFAULT takes the width of its SQL side.
bool IsWideCSide(const SqlCTypeMetadata& cSide, const SqlTypeMetadata& sqlSide)
{
    return cSide.IsWideCharacterType() ||
           (SQL_C_DEFAULT == cSide.GetCType() && sqlSide.IsWideCharacterType());
}

EncodingType CSideEncoding(bool isWide)
{
    return isWide ? orvex_wstring::s_driverManagerEncoding : orvex_wstring::s_appCharEncoding;
}

} // namespace

CharacterConverterKind CharacterConverterChoice::ForSqlToSql(
    const SqlTypeMetadata& source, const SqlTypeMetadata& target)
{
    // Equal encodings win even when the two SQL types differ in width.
    if (source.GetEncoding() == target.GetEncoding())
    {
        return CCK_COPY;
    }
    return source.IsWideCharacterType() ? CCK_WIDE_RECODE : CCK_NARROW_RECODE;
}

CharacterConverterKind CharacterConverterChoice::ForSqlToC(
    const SqlTypeMetadata& source, const SqlCTypeMetadata& target)
{
    const bool wideCSide = IsWideCSide(target, source);
    if (source.GetEncoding() == CSideEncoding(wideCSide))
    {
        return CCK_COPY;
    }
    return source.IsWideCharacterType() || wideCSide ? CCK_WIDE_RECODE : CCK_NARROW_RECODE;
}

CharacterConverterKind CharacterConverterChoice::ForCToSql(
    const SqlCTypeMetadata& source, const SqlTypeMetadata& target)
{
    const bool wideCSide = IsWideCSide(source, target);
    if (target.GetEncoding() == CSideEncoding(wideCSide))
    {
        return CCK_COPY;
    }
    // The target's width is not consulted here: a narrow C type going to a wide SQL type gets
    // CCK_NARROW_RECODE, whereas SQL_C_DEFAULT with that same target counts as wide.
    return wideCSide ? CCK_WIDE_RECODE : CCK_NARROW_RECODE;
}

bool CharacterConverterChoice::WritesNarrowText(const SqlTypeMetadata& target)
{
    return EncodingInfo::IsAsciiCompatible(target.GetEncoding());
}

} // namespace Support
} // namespace Orvex
