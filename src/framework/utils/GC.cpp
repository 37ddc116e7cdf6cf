/*
 * Passes a collection request straight on to the runtime's System service.
 */
#include "framework/utils/GC.hpp"

#include "runtime/services/System.hpp"

namespace framework {

void GC::clear() noexcept {
    rt::System::gc();
}

}  // namespace framework
