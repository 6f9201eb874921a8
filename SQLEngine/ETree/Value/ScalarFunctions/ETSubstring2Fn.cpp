/*
 * Compiles two-argument SUBSTRING for byte strings and for wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"

namespace Orvex {
namespace SQLEngine {

template class ETSubstring2Fn<std::string>;
template class ETSubstring2Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
