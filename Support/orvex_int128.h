#pragma once
// 128-bit integers for the exact intermediate products of decimals and
// intervals: the compiler's own type where the target has one, a fixed
// 128-bit software integer where it has none (32-bit x86).

#if defined(__SIZEOF_INT128__)
namespace Orvex
{
namespace Support
{
using orvex_int128 = __int128;
using orvex_uint128 = unsigned __int128;
} // namespace Support
} // namespace Orvex
#else
#include <boost/multiprecision/cpp_int.hpp>

namespace Orvex
{
namespace Support
{
using orvex_int128 = boost::multiprecision::int128_t;
using orvex_uint128 = boost::multiprecision::uint128_t;
} // namespace Support
} // namespace Orvex
#endif
