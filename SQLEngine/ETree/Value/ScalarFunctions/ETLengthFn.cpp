/*
 * Instantiates LENGTH for both string types, as the header's extern declarations require.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLengthFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETLengthFn<std::string>;
template class ETLengthFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
