/*
 * Compiles REPLACE once for byte strings and once for wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETReplaceFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETReplaceFn<std::string>;
template class ETReplaceFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
