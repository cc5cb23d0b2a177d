// contentgen <out dir> [part ...]: generates the game's data set into the run directory.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "tools/contentgen/generator.h"


int main(int argc, char** argv) {
  using namespace hxd::contentgen;
  if (argc < 2) {
    std::fprintf(stderr, "usage: contentgen <out dir> [part ...]\n");
    return 2;
  }
  GeneratorContext ctx{argv[1], HXD_SOURCE_DIR};
  std::vector<Generator> todo;
  for (const Generator& g : generators()) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || g.name == argv[i];
    if (wanted) todo.push_back(g);
  }
  std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::atomic<size_t> next{0};
  std::atomic<bool> allOk{true};
  std::mutex printLock;
  auto worker = [&] {
    for (size_t i; (i = next++) < todo.size();) {
      auto t0 = std::chrono::steady_clock::now();
      bool ok = todo[i].fn(ctx);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      std::lock_guard<std::mutex> lock(printLock);
      std::printf("contentgen: %-16s %s (%.0f ms)\n", todo[i].name.c_str(), ok ? "ok" : "FAILED", ms);
      if (!ok) allOk = false;
    }
  };
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  return allOk ? 0 : 1;
}
