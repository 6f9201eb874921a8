#pragma once

#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

// The three ways of moving text between two character types.
enum CharacterConverterKind
{
    // The bytes are copied as they are.
    CCK_COPY,
    // Re-encoded through the wide-text converter.
    CCK_WIDE_RECODE,
    // Re-encoded through the narrow-text converter.
    CCK_NARROW_RECODE
};

// Decides, once per converter, how text moves between two character types,
// from the encodings of both sides. The C side of a character pair is taken
// to have the driver manager's encoding when it is wide and the
// application's ANSI encoding otherwise; its own encoding field is not read.
class CharacterConverterChoice
{
public:
    // The wide recoding when the source is wide, else the narrow one.
    static CharacterConverterKind ForSqlToSql(const SqlTypeMetadata& source, const SqlTypeMetadata& target);

    // The wide recoding when the source or the C side is wide.
    static CharacterConverterKind ForSqlToC(const SqlTypeMetadata& source, const SqlCTypeMetadata& target);

    // Only the C side chooses between the recodings.
    static CharacterConverterKind ForCToSql(const SqlCTypeMetadata& source, const SqlTypeMetadata& target);

    // Whether a fixed-size C value goes into the character target as
    // single-byte text: exactly when the target's encoding is ASCII-compatible,
    // whatever the width of its SQL type.
    static bool WritesNarrowText(const SqlTypeMetadata& target);

    // A new converter of the class that stands for `kind`, owned through the
    // table's interface.
    template <typename Interface, typename Copy, typename WideRecode, typename NarrowRecode>
    static AutoPtr<Interface> Make(CharacterConverterKind kind)
    {
        switch (kind)
        {
            case CCK_COPY:
                return AutoPtr<Interface>(new Copy());
            case CCK_WIDE_RECODE:
                return AutoPtr<Interface>(new WideRecode());
            default:
                return AutoPtr<Interface>(new NarrowRecode());
        }
    }

    CharacterConverterChoice() = delete;
};

} // namespace Support
} // namespace Orvex
