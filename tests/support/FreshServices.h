#pragma once
// Every process-wide service at its start state while a test runs: a fixture holds one (first
// among its members, so the services are fresh before anything else of the fixture is made).

#include "core/ServiceRegistry.h"

namespace bh::test {

class FreshServices {
public:
    FreshServices() { ServiceRegistry::resetAll(); }
    ~FreshServices() { ServiceRegistry::resetAll(); }
    FreshServices(const FreshServices&) = delete;
    FreshServices& operator=(const FreshServices&) = delete;
};

}  // namespace bh::test
