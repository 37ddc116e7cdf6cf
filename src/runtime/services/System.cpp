/*
 * Records exit and collection requests in one process-wide object and forwards exits to the
 * current Runtime, if there is one.
 */
#include "runtime/services/System.hpp"

#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

struct Records {
    std::vector<int> exits;
    int gcs = 0;
};

Records& records() {
    static Records r;
    return r;
}

}  // namespace

void System::exit(int code) noexcept {
    try {
        // A failed allocation loses only the record; the request below still goes out.
        records().exits.push_back(code);
    } catch (...) {
    }
    if (Runtime::exists()) Runtime::current().requestExit(code);
}

void System::gc() noexcept {
    ++records().gcs;
}

const std::vector<int>& System::exitRequests() {
    return records().exits;
}
int System::gcRequests() {
    return records().gcs;
}
void System::resetRecords() {
    records() = Records{};
}

}  // namespace rt
