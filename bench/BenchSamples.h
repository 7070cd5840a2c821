// Times of single benchmark iterations, reported as the median and the 99th percentile in
// microseconds: wall time (median_us, p99_us), and the thread's own processor time
// (cpu_median_us, cpu_p99_us), which a busy machine's other work does not inflate.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace gmbench {

class Samples {
public:
    explicit Samples(benchmark::State& state) : state_(state) {
        times_.reserve(1 << 16);
        cpu_.reserve(1 << 16);
    }
    ~Samples() {
        Report(times_, "median_us", "p99_us");
        Report(cpu_, "cpu_median_us", "cpu_p99_us");
    }
    Samples(const Samples&) = delete;
    Samples& operator=(const Samples&) = delete;

    // Runs `f` once and keeps its times; the wall time is also the iteration's manual time.
    template <typename F>
    void Time(F&& f) {
        const double cpu0 = ThreadCpuUs();
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        cpu_.push_back(ThreadCpuUs() - cpu0);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        times_.push_back(us);
        state_.SetIterationTime(us / 1e6);
    }

private:
    static double ThreadCpuUs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }
    void Report(std::vector<double>& v, const char* median, const char* p99) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        auto at = [&](double q) {
            return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
        };
        state_.counters[median] = at(0.5);
        state_.counters[p99] = at(0.99);
    }

    benchmark::State& state_;
    std::vector<double> times_;
    std::vector<double> cpu_;
};

}  // namespace gmbench
