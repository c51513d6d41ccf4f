// URL variables: a refused text leaves the variables as they were; what was read writes out as a
// text that reads back to the same pairs.
#include "Fuzz.h"
#include "net/URLVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::URLVariables vars("kept=1");
    const rt::URLVariables before = vars;
    try {
        vars.decode(fuzz::text(data, size));
    } catch (const rt::Error&) {
        FUZZ_CHECK(vars == before);
        return 0;
    }
    rt::URLVariables again(vars.toString());
    FUZZ_CHECK(again == vars);
    return 0;
}
