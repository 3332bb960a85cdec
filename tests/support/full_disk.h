// A disk that is full for this process while the object lives: no file may grow at all (the signal
// a process gets for that is ignored, so that the write itself fails).
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace avistrel::testing {

class FullDisk {
  public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // As the other ways a folder can refuse a write are made: for any folder, and always brought about.
    explicit FullDisk(const std::filesystem::path&) : FullDisk() {}
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool ok() const { return true; }

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

}  // namespace avistrel::testing
