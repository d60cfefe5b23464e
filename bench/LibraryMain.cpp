// The main of the benchmarks that run the library: in a sandbox of their own, with the library initialized
// around them.

#include "support/Sandbox.h"

#include <ortiva/Module.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const Testing::Sandbox sandbox;
    Ortiva::Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Ortiva::Terminate();
}
