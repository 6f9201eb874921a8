/*
 * Compiles the ETSubstring3Fn template for byte strings and wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"

namespace Orvex {
namespace SQLEngine {

template class ETSubstring3Fn<std::string>;
template class ETSubstring3Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
