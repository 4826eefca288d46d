// Any bytes as PIO assembler source: lines are fed one by one (a ".program"
// first, so that instruction lines are assembled at ".end"), then a final
// ".end". The assembler must end each line with a word or a message, never
// crash, hang or write outside the instruction memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/board_list.h"
#include "board/pio/assembler.h"
#include "board/pio/machine.h"
#include "interp/program/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  ResetPioAssembler();
  ClearError();
  // Odd sizes assemble for an RP2350 board (prev and next reach another
  // block's IRQ flags), even ones for an RP2040.
  IsRp2350 = static_cast<int>(size & 1);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AssemblePioLine(0, u".program fuzz");
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    ClearError();
    AssemblePioLine(static_cast<int>(start % 3), BytesToText(bytes.substr(start, end - start)));
    start = end + 1;
  }
  ClearError();
  AssemblePioLine(0, u".end program");
  ClearError();
  if (PioNextLine < 0 || PioNextLine > kPioProgramWords) __builtin_trap();
  // Whatever was assembled must also run without harm.
  for (int i = 0; i < kPioMachineCount; ++i) PioMachines[i].Running = 1;
  for (int step = 0; step < 64; ++step)
    for (int i = 0; i < kPioMachineCount; ++i) PioStepMachine(i);
  for (const PioStateMachine& m : PioMachines)
    if (m.Pc < 0 || m.Pc > 31 || m.TxCount > kPioFifoMax || m.RxCount > kPioFifoMax || m.IsrCount > 32 ||
        m.OsrCount > 32)
      __builtin_trap();
  ResetPioTables();
  IsRp2350 = 0;
  return 0;
}
