/*
 * Instantiates LEFT for both string types the header declares extern.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLeftFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETLeftFn<std::string>;
template class ETLeftFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
