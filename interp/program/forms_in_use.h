// Decoded statement forms that must outlive their program while one runs.
#pragma once
#include <utility>
#include <vector>

// A FUNCTION that a running form calls may load another program, which
// forgets every form of the old one, the running one among them. Forms
// forgotten while a run of their kind is in progress are set aside here,
// and let go when the last such run ends.
template <class Forms>
class FormsInUse {
 public:
  // One run of a form: what is set aside meanwhile lives at least as long.
  class Run {
   public:
    [[gnu::always_inline]] explicit Run(FormsInUse& in) : in_(in) { ++in_.running_; }
    // Kept in line: it runs after every decoded statement of its kind, and
    // only the rare case with forms set aside leaves the line.
    [[gnu::always_inline]] ~Run() {
      if (--in_.running_ == 0 && !in_.aside_.empty()) [[unlikely]] in_.LetGo();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    FormsInUse& in_;
  };

  bool Running() const { return running_ > 0; }
  // Keeps `forms` while a run is in progress; otherwise they go with the
  // caller's copy.
  void SetAside(Forms&& forms) {
    if (running_ > 0) aside_.push_back(std::move(forms));
  }

 private:
  [[gnu::noinline]] void LetGo() { aside_.clear(); }

  std::vector<Forms> aside_;
  int running_ = 0;
};
