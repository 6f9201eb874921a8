#include "DSI/DSIPatternUtilities.h"

namespace Orvex::DSI {

namespace {

template <typename CharT>
bool OnlySpacesFrom(const CharT* value)
{
    for (; CharT(0) != *value; ++value)
    {
        if (CharT(' ') != *value)
        {
            return false;
        }
    }
    return true;
}

// One element of the pattern at p: a '_' or '%' wildcard, or a literal
// (possibly written with the escape character before it).
template <typename CharT>
struct PatternElement
{
    enum Kind { LITERAL, ANY_ONE, ANY_RUN } kind;
    CharT literal;
    int length;  // code units of the pattern it takes
};

template <typename CharT>
PatternElement<CharT> ReadElement(const CharT* p, const CharT* escape)
{
    if ((nullptr != escape) && (*escape == *p))
    {
        const CharT next = p[1];
        if ((CharT('_') == next) || (CharT('%') == next) || (*escape == next))
        {
            return { PatternElement<CharT>::LITERAL, next, 2 };
        }
        // An escape before an ordinary character is itself a literal.
        return { PatternElement<CharT>::LITERAL, *p, 1 };
    }
    if (CharT('_') == *p)
    {
        return { PatternElement<CharT>::ANY_ONE, *p, 1 };
    }
    if (CharT('%') == *p)
    {
        return { PatternElement<CharT>::ANY_RUN, *p, 1 };
    }
    return { PatternElement<CharT>::LITERAL, *p, 1 };
}

// Matches with one backtracking point, the latest '%': a run matched as early
// as possible never hurts the rest, so earlier '%'s need no second try. This
// keeps the cost at value length times pattern length even for many '%'s.
template <typename CharT>
bool Like(const CharT* value, const CharT* pattern, const CharT* escape)
{
    const CharT* v = value;
    const CharT* p = pattern;
    const CharT* starPattern = nullptr;  // the pattern just after the latest '%' run
    const CharT* starValue = nullptr;    // where that run's match currently ends

    for (;;)
    {
        if (CharT(0) == *p)
        {
            if (OnlySpacesFrom(v))
            {
                return true;
            }
        }
        else if (CharT(0) == *v)
        {
            break;
        }
        else
        {
            const PatternElement<CharT> element = ReadElement(p, escape);
            if (PatternElement<CharT>::ANY_RUN == element.kind)
            {
                while (CharT('%') == *p)
                {
                    ++p;
                }
                if (CharT(0) == *p)
                {
                    return true;
                }
                starPattern = p;
                starValue = v;
                continue;
            }
            if ((PatternElement<CharT>::ANY_ONE == element.kind) || (element.literal == *v))
            {
                p += element.length;
                ++v;
                continue;
            }
        }
        // A mismatch, or the pattern used up too early: let the latest '%' take one more.
        if ((nullptr == starPattern) || (CharT(0) == *starValue))
        {
            return false;
        }
        ++starValue;
        v = starValue;
        p = starPattern;
    }

    // The value is used up: only '%'s may remain.
    while (CharT('%') == *p)
    {
        ++p;
    }
    return CharT(0) == *p;
}

} // namespace

bool DSIPatternUtilities::LikeCompare(const char* value, const char* pattern, const char* escape)
{
    return Like(value, pattern, escape);
}

bool DSIPatternUtilities::LikeCompare(const wchar_t* value, const wchar_t* pattern, const wchar_t* escape)
{
    return Like(value, pattern, escape);
}

} // namespace Orvex::DSI
