/*
 * Starts a program with its three standard streams on pipes and gathers what it writes until it
 * ends. The constructor forks and sets up the child; every read goes through ReadSome, which
 * appends to the text kept for that stream. Wait and HasEnded both reap the child and set the same
 * ended flag, so whichever comes first fixes the status for later calls.
 */
#include "converter_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "test_files.h"

std::vector<std::string> LeftoverReports(
    const std::map<std::string, std::string>& files, const std::string& whole,
    const std::string& what,
    const std::function<std::string(const std::string&)>& shown) {
  std::vector<std::string> leftovers;
  for (const auto& [name, bytes] : files) {
    if (!name.starts_with("kt2quor-") || !name.ends_with(".tmp")) continue;
    // An empty leftover passes too, since every text starts with the empty one.
    EXPECT_TRUE(whole.starts_with(shown ? shown(bytes) : bytes))
        << what << ": " << name << " holds more than the start of the report";
    leftovers.push_back(name);
  }
  return leftovers;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

Converter::Converter(const std::vector<std::string>& args,
                     const ChildSetup& setup) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // The child must drop its copy of in[1]: while it held that write end, its own standard input
    // could never reach the end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    // Ignored signals stay ignored across exec, as does the signal mask cleared below, so the test
    // runner's own settings would otherwise reach the program.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
      std::signal(signal_number, SIG_DFL);
    }
    if (setup.ignore_hangup) std::signal(SIGHUP, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (setup.before_exec) setup.before_exec();
    std::vector<char*> argv;
    for (const std::string& word : setup.wrapper) {
      argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(const_cast<char*>(setup.program.c_str()));
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  // With the write ends left to the child alone, reading gives end of file once it is gone.
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  out_ = out[0];
  err_ = err[0];
}

Converter::~Converter() {
  // A failed start leaves pid_ at -1, and kill with -1 would signal every process the user may
  // signal.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    Wait();
  }
  for (int fd : {input_, out_, err_}) {
    if (fd >= 0) close(fd);
  }
}

bool Converter::ReadUntil(const std::string& text) {
  const auto deadline = Clock::now() + kPatience;
  while (!out_text_.ends_with(text)) {
    if (Clock::now() > deadline || !ReadSome(out_, out_text_)) return false;
  }
  return true;
}

void Converter::Answer(const std::string& bytes) {
  WriteAll(input_, bytes);
  close(input_);
  input_ = -1;
}

int Converter::Wait() {
  if (!ended_) {
    while (ReadSome(out_, out_text_)) {
    }
    while (ReadSome(err_, err_text_)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    // Exit statuses stop at 255, so the two ranges cannot meet: SIGKILL (9) gives 1009.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
  return status_;
}

bool Converter::HasEnded() {
  if (ended_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  // Bytes still in the pipes outlive the process and are collected here.
  while (ReadSome(out_, out_text_)) {
  }
  while (ReadSome(err_, err_text_)) {
  }
  return true;
}

bool Converter::ReadSome(int fd, std::string& text) {
  pollfd ready{fd, POLLIN, 0};
  // The 100 ms limit lets ReadUntil look at its deadline again while the child is silent.
  if (poll(&ready, 1, 100) == 0) return true;  // nothing yet
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  text.append(buffer, static_cast<std::size_t>(n));
  return true;
}

Outcome RunToEnd(const std::vector<std::string>& args,
                 const std::string& answers) {
  Converter run(args);
  run.Answer(answers);
  const int status = run.Wait();
  return {status, run.out(), run.err()};
}
