#!/usr/bin/env python3
"""Random valid MMBasic programs, the same program for the same seed.

    tests/tools/progen.py SEED            the program on standard output
    tests/tools/progen.py SEED -o FILE    into FILE

Two builds of the interpreter that run a program differently inside (a new
way of running statements, say) must still print the same: compare_progen.sh
beside this file runs many seeds on two builds and compares their output and
final status byte for byte.

A program mixes: loops of every kind (FOR with positive, negative and float
steps, DO WHILE/UNTIL at either end, WHILE/WEND), nested, left by EXIT FOR,
EXIT DO, CONTINUE and GOTO; SUBs and FUNCTIONs with LOCAL and STATIC
variables that shadow globals, LOCAL arrays, recursion, side effects on
globals and on parameters passed by reference; arrays erased and declared
again, or REDIM PRESERVE; ON ERROR SKIP before statements that fail;
single-line IFs with THEN a : b ELSE c : d, block IFs with ELSEIF; SELECT CASE
on strings and numbers with lists, ranges and IS; the string functions;
GOSUB/RETURN, ON GOTO and ON GOSUB; INC; PRINT with ; and , separators;
TRACE ON/OFF. It prints its variables as it goes and all of them at the end.

Every program ends quickly: loops run a few times, recursion is a few levels
deep, and the generator counts the statements each part runs (loops and calls
multiply) and stops adding costly parts past a budget. Values are kept small
(integers through MOD, strings through LEFT$), so most programs end normally;
a few end on a deliberate error.
"""
import argparse
import random
import sys

LINE_LIMIT = 220          # longest line made; the board allows 255 characters
STATEMENT_BUDGET = 20000  # statements one program may run, about
ROUTINE_BUDGET = 400      # statements one call of a routine may run

INT_GLOBALS = ["g%d%%" % i for i in range(6)]
FLOAT_GLOBALS = ["f%d!" % i for i in range(3)]
STRING_GLOBALS = ["s%d$" % i for i in range(4)]
WORDS = ["apple", "Kiwi", "fig", "zebra", "mango", "", "a b", "x1", "Delta", "42", "7up", "q"]


class Array:
    """A global or local array: its name with the type suffix, and the sizes
    it may have; indexes are taken modulo the smallest, so that any reach is in
    bounds whichever size it has when it runs."""

    def __init__(self, name, sizes):
        self.name = name
        self.sizes = sizes

    @property
    def kind(self):
        return self.name[-1]

    def index(self, expr):
        return "%s(ABS(%s) MOD %d)" % (self.name, expr, min(self.sizes) + 1)


class Routine:
    def __init__(self, name, kind, params, recursive):
        self.name = name          # with the type suffix for a FUNCTION
        self.kind = kind          # "sub" or the FUNCTION's suffix
        self.params = params      # names with suffixes; the first is d% when recursive
        self.recursive = recursive
        self.cost = 1


class Scope:
    """What a block of statements can see and where it stands."""

    def __init__(self, routine=None):
        self.routine = routine
        self.ints = []     # variables that hold small integers, to read and to write
        self.floats = []
        self.strings = []
        self.counters = []  # FOR variables around: read, never written
        self.arrays = []
        self.loops = []    # the kinds of the loops around, innermost last
        self.exit_label = None  # a label after a loop of the main program that a GOTO may reach
        self.locals = []   # the routine's LOCAL declarations made along the way
        self.in_gosub = False

    def copy(self):
        """A scope for a block inside this one: its own lists, the same routine's LOCALs."""
        inner = Scope(self.routine)
        inner.__dict__.update({k: list(v) if isinstance(v, list) else v for k, v in self.__dict__.items()})
        inner.locals = self.locals
        return inner


class Generator:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.counter = 0
        self.labels = 0
        self.routines = []
        self.gosubs = []  # (label, lines, statements it runs)
        self.arrays = [Array("ai%", [self.r.randint(3, 8), self.r.randint(3, 8)]),
                       Array("af!", [self.r.randint(2, 6)]),
                       Array("aw$", [self.r.randint(2, 6), self.r.randint(2, 6)])]
        self.trace_on = False

    # ---- names --------------------------------------------------------
    def fresh(self, prefix, suffix):
        self.counter += 1
        return "%s%d%s" % (prefix, self.counter, suffix)

    def label(self):
        self.labels += 1
        return "lb%d" % self.labels

    def chance(self, p):
        return self.r.random() < p

    # ---- expressions: (text, statements they run) ----------------------
    def small(self):
        return str(self.r.randint(0, 12))

    def int_expr(self, sc, depth=0):
        r = self.r.random()
        if depth >= 2 or r < 0.3:
            return self.int_atom(sc, depth)
        a, ca = self.int_expr(sc, depth + 1)
        b, cb = self.int_expr(sc, depth + 1)
        op = self.r.choice(["+", "-", "*", "\\", "MOD", "AND", "OR", "XOR", "=", "<>", "<", ">=", "compare$"])
        if op == "*":
            return "%s * %s" % (a, self.r.randint(-3, 3)), ca
        if op in ("\\", "MOD"):
            return "(%s) %s (ABS(%s) MOD 7 + 1)" % (a, op, b), ca + cb
        if op == "compare$":
            s, cs = self.string_atom(sc, depth + 1)
            return "(%s %s %s)" % (s, self.r.choice(["=", "<>", "<", ">"]), self.string_literal()), cs
        return "(%s %s %s)" % (a, op, b), ca + cb

    def int_atom(self, sc, depth):
        r = self.r.random()
        if r < 0.5 and sc.ints:
            return self.r.choice(sc.ints + sc.counters), 0
        if r < 0.56:
            return self.small(), 0
        if r < 0.64:
            arrays = [a for a in sc.arrays if a.kind == "%"]
            if arrays:
                i, c = self.int_expr(sc, 2)
                return self.r.choice(arrays).index(i), c
        if r < 0.76 and depth < 2:
            s, c = self.string_atom(sc, depth + 1)
            f = self.r.choice(["LEN(%s)", "ASC(%s + \"!\")", "INSTR(%s, \"a\")", "VAL(LEFT$(%s, 3))",
                               "INSTR(%d, %%s, \"e\")" % self.r.randint(1, 4)])
            return f % s, c
        if r < 0.84 and depth < 2:
            f, c = self.float_expr(sc, depth + 1)
            return self.r.choice(["INT(%s)", "FIX(%s)", "CINT(%s)", "SGN(%s)"]) % f, c
        if r < 0.92 and depth < 2:
            call = self.function_call(sc, "%")
            if call:
                return call
        return self.small(), 0

    def float_expr(self, sc, depth=0):
        r = self.r.random()
        if depth >= 2 or r < 0.35:
            if sc.floats and self.chance(0.6):
                return self.r.choice(sc.floats), 0
            if self.chance(0.3):
                arrays = [a for a in sc.arrays if a.kind == "!"]
                if arrays:
                    i, c = self.int_expr(sc, 2)
                    return self.r.choice(arrays).index(i), c
            if self.chance(0.2) and depth < 2:
                call = self.function_call(sc, "!")
                if call:
                    return call
            return self.r.choice(["0.5", "1.25", "-2.75", "3", "0.1", "100"]), 0
        a, ca = self.float_expr(sc, depth + 1)
        b, cb = self.int_expr(sc, depth + 1) if self.chance(0.4) else self.float_expr(sc, depth + 1)
        op = self.r.choice(["+", "-", "/", "*", "fn"])
        if op == "/":
            return "%s / (ABS(%s) + 1)" % (a, b), ca + cb
        if op == "*":
            return "%s * %s" % (a, self.r.choice(["0.5", "2", "-1.5"])), ca
        if op == "fn":
            return self.r.choice(["SIN(%s)", "COS(%s)", "SQR(ABS(%s))", "ABS(%s)", "ATN(%s)"]) % a, ca
        return "(%s %s %s)" % (a, op, b), ca + cb

    def string_literal(self):
        return '"%s"' % self.r.choice(WORDS)

    def string_atom(self, sc, depth):
        r = self.r.random()
        if r < 0.45 and sc.strings:
            return self.r.choice(sc.strings), 0
        if r < 0.5:
            return self.string_literal(), 0
        if r < 0.56:
            arrays = [a for a in sc.arrays if a.kind == "$"]
            if arrays:
                i, c = self.int_expr(sc, 2)
                return self.r.choice(arrays).index(i), c
        if depth >= 2:
            return self.string_literal(), 0
        if r < 0.62:
            i, c = self.int_expr(sc, depth + 1)
            return self.r.choice(["STR$(%s)", "CHR$(65 + ABS(%s) MOD 26)", "HEX$(ABS(%s))"]) % i, c
        if r < 0.67:
            f, c = self.float_expr(sc, depth + 1)
            return "STR$(%s)" % f, c
        if r < 0.9:
            s, c = self.string_atom(sc, depth + 1)
            n = self.r.randint(0, 6)
            f = self.r.choice(["LEFT$(%s, %d)" % (s, n), "RIGHT$(%s, %d)" % (s, n), "UCASE$(%s)" % s,
                               "LCASE$(%s)" % s, "MID$(%s, %d, %d)" % (s, self.r.randint(1, 5), n),
                               "MID$(%s, %d)" % (s, self.r.randint(1, 4))])
            return f, c
        call = self.function_call(sc, "$")
        return call if call else (self.string_literal(), 0)

    def string_expr(self, sc):
        parts, cost = [], 0
        for _ in range(self.r.randint(1, 3)):
            s, c = self.string_atom(sc, 0)
            parts.append(s)
            cost += c
        return " + ".join(parts), cost

    def condition(self, sc):
        r = self.r.random()
        if r < 0.5:
            a, ca = self.int_expr(sc, 1)
            b, cb = self.int_expr(sc, 1)
            text, cost = "%s %s %s" % (a, self.r.choice(["=", "<>", "<", ">", "<=", ">="]), b), ca + cb
        elif r < 0.75:
            s, c = self.string_atom(sc, 0)
            text, cost = "%s %s %s" % (s, self.r.choice(["=", "<>", "<", ">="]), self.string_literal()), c
        else:
            a, ca = self.int_expr(sc, 1)
            text, cost = "%s MOD 2 = 0" % a if self.chance(0.5) else a, ca
        if self.chance(0.2):
            other, c2 = self.condition(sc)
            return "(%s) %s (%s)" % (text, self.r.choice(["AND", "OR"]), other), cost + c2
        if self.chance(0.08):
            return "NOT (%s)" % text, cost
        return text, cost

    # ---- calls --------------------------------------------------------
    def callable(self, sc, kind):
        """Routines of this kind a statement here may call: those made before
        the one being made, so calls never loop, and none past the budget."""
        return [rt for rt in self.routines if rt.kind == kind and rt.cost <= ROUTINE_BUDGET]

    def arguments(self, sc, rt):
        args, cost = [], rt.cost
        for n, p in enumerate(rt.params):
            if n == 0 and rt.recursive:
                args.append(str(self.r.randint(0, 2)))
                continue
            pool = {"%": sc.ints, "!": sc.floats, "$": sc.strings}[p[-1]]
            if pool and self.chance(0.5):
                args.append(self.r.choice(pool))  # by reference: the routine may change it
            else:
                e, c = {"%": lambda: self.int_expr(sc, 1), "!": lambda: self.float_expr(sc, 1),
                        "$": lambda: self.string_atom(sc, 1)}[p[-1]]()
                args.append(e)
                cost += c
        return args, cost

    def function_call(self, sc, kind):
        choices = self.callable(sc, kind)
        if not choices:
            return None
        rt = self.r.choice(choices)
        args, cost = self.arguments(sc, rt)
        return "%s(%s)" % (rt.name, ", ".join(args)), cost

    # ---- statements: each returns (lines, statements it runs) ----------
    def assignment(self, sc):
        r = self.r.random()
        if r < 0.35 and sc.ints:
            e, c = self.int_expr(sc)
            return ["%s = (%s) MOD 1000" % (self.r.choice(sc.ints), e)], 1 + c
        if r < 0.5 and sc.floats:
            e, c = self.float_expr(sc)
            return ["%s = (%s) / 8" % (self.r.choice(sc.floats), e)], 1 + c
        if r < 0.75 and sc.strings:
            e, c = self.string_expr(sc)
            return ["%s = LEFT$(%s, 30)" % (self.r.choice(sc.strings), e)], 1 + c
        array = self.r.choice(sc.arrays)
        i, ci = self.int_expr(sc, 1)
        if array.kind == "%":
            e, c = self.int_expr(sc)
            e = "(%s) MOD 1000" % e
        elif array.kind == "!":
            e, c = self.float_expr(sc)
            e = "(%s) / 8" % e
        else:
            e, c = self.string_expr(sc)
            e = "LEFT$(%s, 30)" % e
        return ["%s = %s" % (array.index(i), e)], 1 + c + ci

    def print_statement(self, sc):
        items, cost = [], 0
        for _ in range(self.r.randint(1, 4)):
            e, c = self.r.choice([lambda: self.int_expr(sc), lambda: self.float_expr(sc),
                                  lambda: self.string_expr(sc)])()
            items.append(e)
            cost += c
        text = items[0]
        for item in items[1:]:
            text += self.r.choice(["; ", ", ", ";"]) + item
        if self.chance(0.15):
            text += self.r.choice([";", ","])
        if self.chance(0.3):
            text = '"%s: "; %s' % (self.fresh("p", ""), text)
        return ["PRINT " + text], 1 + cost

    def simple(self, sc):
        """One statement that opens no block."""
        r = self.r.random()
        if r < 0.4:
            return self.assignment(sc)
        if r < 0.6:
            return self.print_statement(sc)
        if r < 0.62 and sc.ints:
            v = self.r.choice(sc.ints)
            return (["INC %s" % v] if self.chance(0.5) else ["INC %s, %d" % (v, self.r.randint(-5, 5))]), 1
        if r < 0.66 and sc.strings:
            v = self.r.choice(sc.strings)
            return ["INC %s, %s : %s = RIGHT$(%s, 25)" % (v, self.string_literal(), v, v)], 2
        if r < 0.76:
            return self.single_line_if(sc)
        if r < 0.86:
            calls = self.callable(sc, "sub")
            if calls:
                rt = self.r.choice(calls)
                args, cost = self.arguments(sc, rt)
                return ["%s %s" % (rt.name, ", ".join(args)) if args else rt.name], 1 + cost
        if r < 0.9:
            return self.error_skip(sc)
        if r < 0.94:
            return self.redimension(sc)
        return self.print_statement(sc)

    def single_line_if(self, sc):
        cond, c = self.condition(sc)
        parts, cost = [], c
        for _ in range(2):
            branch = []
            for _ in range(self.r.randint(1, 2)):
                lines, bc = self.assignment(sc) if self.chance(0.7) else self.print_statement(sc)
                branch += lines
                cost += bc
            parts.append(" : ".join(branch))
        exit_part = self.exit_statement(sc)
        if exit_part and self.chance(0.5):
            parts[0] += " : " + exit_part
        if self.chance(0.3):
            return ["IF %s THEN %s" % (cond, parts[0])], 1 + cost
        return ["IF %s THEN %s ELSE %s" % (cond, parts[0], parts[1])], 1 + cost

    def exit_statement(self, sc):
        """A statement that leaves or continues the innermost loop, when there is one that has it."""
        if not sc.loops:
            return None
        kind = sc.loops[-1]
        if kind == "for":
            return self.r.choice(["EXIT FOR", "CONTINUE FOR"])
        if kind == "do":
            return self.r.choice(["EXIT DO", "CONTINUE DO"])
        return None

    def error_skip(self, sc):
        """A statement that fails, or may, after ON ERROR SKIP; then the error number."""
        a = self.r.choice(sc.ints) if sc.ints else "0"
        failing = self.r.choice([
            "%s = 7 \\ (%s - %s)" % (a, a, a),
            "%s = 100 \\ (%s MOD 3)" % (a, a),
            "%s = %s(%d)" % (a, self.arrays[0].name, 50),
            "%s = LEFT$(\"abc\", -1)" % (sc.strings[0] if sc.strings else "s0$"),
            "ERROR \"made %d\"" % self.r.randint(1, 9),
            "%s = SQR(-1)" % (sc.floats[0] if sc.floats else "f0!"),
        ])
        if self.chance(0.04):
            return [failing], 1  # unguarded: the program may end here
        return ["ON ERROR SKIP", failing, "PRINT \"errno\"; MM.ERRNO"], 3

    def redimension(self, sc):
        globals_ = [a for a in self.arrays if a in sc.arrays]
        if not globals_:
            return self.print_statement(sc)
        a = self.r.choice(globals_)
        size = self.r.choice(a.sizes)
        if self.chance(0.5):
            return ["ERASE %s : DIM %s(%d)" % (a.name, a.name, size)], 2
        return ["REDIM PRESERVE %s(%d)" % (a.name, size)], 1

    def block(self, sc, depth, budget):
        """A list of statements, some of them blocks, running at most about budget statements."""
        lines, cost = [], 0
        for _ in range(self.r.randint(1, 3 if depth else 6)):
            if cost >= budget:
                break
            r = self.r.random()
            if depth < 3 and r < 0.3:
                part, c = self.loop(sc, depth, max(1, (budget - cost)))
            elif depth < 3 and r < 0.4:
                part, c = self.block_if(sc, depth, budget - cost)
            elif depth < 3 and r < 0.48:
                part, c = self.select(sc, depth, budget - cost)
            elif r < 0.56 and sc.routine is None and not sc.in_gosub:
                part, c = self.jumps(sc, depth, budget - cost)
            elif r < 0.59 and sc.routine is None and not self.trace_on:
                part, c = self.traced(sc, depth, budget - cost)
            elif r < 0.63 and sc.exit_label:
                cond, cc = self.condition(sc)
                part, c = ["IF %s THEN GOTO %s" % (cond, sc.exit_label)], 1 + cc
            elif r < 0.66 and self.exit_statement(sc):
                cond, cc = self.condition(sc)
                part, c = ["IF %s THEN %s" % (cond, self.exit_statement(sc))], 1 + cc
            else:
                part, c = self.simple(sc)
            if (cost + c > budget and c > 3) or any(len(line) > LINE_LIMIT - 4 * depth for line in part):
                continue
            lines += part
            cost += c
        return lines, cost

    def indent(self, lines):
        return ["  " + line for line in lines]

    def loop_variable(self, sc, suffix):
        """The main program's loops each have a counter of their own (a GOSUB
        from inside one may run another); a routine's are LOCAL, one for each
        depth of nesting."""
        if sc.routine is None:
            return self.fresh("L", suffix)
        # (one name is one variable whatever its suffix: the type is in the name)
        name = "L%s%d%s" % ({"%": "I", "!": "F", "$": "S"}[suffix], len(sc.loops), suffix)
        if name not in sc.locals:
            sc.locals.append(name)
        return name

    def loop(self, sc, depth, budget):
        kind = self.r.choice(["for", "for", "forstep", "forfloat", "dowhile", "dountil", "loopwhile",
                              "loopuntil", "whilewend"])
        times = 0 if self.chance(0.08) else self.r.randint(1, 4)
        exit_label = None
        if sc.routine is None and not sc.in_gosub and self.chance(0.2):
            exit_label = self.label()
        inner = sc.copy()
        inner.exit_label = exit_label or sc.exit_label
        inner.loops = sc.loops + ["for" if kind.startswith("for") else ("do" if kind != "whilewend" else "wend")]
        body_budget = max(1, budget // max(1, times + 1))
        if kind == "forfloat":
            v = self.loop_variable(sc, "!")
            start, step = self.r.choice([(0.5, 0.5), (2, -0.25), (0, 0.1), (1, 0.3)])
            end = start + step * (times * (10 if step == 0.1 else 1))
            head, tail = "FOR %s = %s TO %s STEP %s" % (v, start, round(end, 4), step), "NEXT %s" % v
            times = times * (10 if step == 0.1 else 1) + 1
            inner.counters = inner.counters + ["CINT(%s * 10)" % v]
        else:
            v = self.loop_variable(sc, "%")
            if kind.startswith("for"):
                inner.counters = inner.counters + [v]
            if kind == "for":
                head, tail = "FOR %s = 1 TO %d" % (v, times), "NEXT" + (" " + v if self.chance(0.7) else "")
            elif kind == "forstep":
                step = self.r.choice([-3, -2, -1, 2, 3])
                start = self.r.randint(-5, 5)
                head = "FOR %s = %d TO %d STEP %d" % (v, start, start + step * (times - 1), step)
                tail = "NEXT %s" % v
            else:
                # The loop's own counter, raised first in the body, bounds it
                # whatever the body does (nothing else writes it).
                limit = "%s < %d" % (v, times)
                extra = ""
                if self.chance(0.3):
                    cond, _ = self.condition(sc)
                    extra = " AND (%s)" % cond
                head, tail = {
                    "dowhile": ("DO WHILE %s%s" % (limit, extra), "LOOP"),
                    "dountil": ("DO UNTIL NOT (%s)%s" % (limit, extra.replace(" AND ", " OR NOT ")), "LOOP"),
                    "loopwhile": ("DO", "LOOP WHILE %s%s" % (limit, extra)),
                    "loopuntil": ("DO", "LOOP UNTIL %s >= %d" % (v, times)),
                    "whilewend": ("WHILE %s%s" % (limit, extra), "WEND"),
                }[kind]
                body, c = self.block(inner, depth + 1, body_budget)
                lines = ["%s = 0" % v, head, "  INC %s" % v] + self.indent(body) + [tail]
                if exit_label:
                    lines.append(exit_label + ":")
                return lines, 2 + (times + 1) * (c + 2)
        body, c = self.block(inner, depth + 1, body_budget)
        lines = [head] + self.indent(body) + [tail]
        if exit_label:
            lines.append(exit_label + ":")
        return lines, 1 + (times + 1) * (c + 1)

    def block_if(self, sc, depth, budget):
        """A block IF with ELSEIFs and an ELSE; it costs its dearest branch."""
        cond, cost = self.condition(sc)
        lines = ["IF %s THEN" % cond]
        body, dearest = self.block(sc, depth + 1, budget)
        lines += self.indent(body)
        for _ in range(self.r.randint(0, 2)):
            cond, cc = self.condition(sc)
            body, c = self.block(sc, depth + 1, budget)
            lines += ["ELSEIF %s THEN" % cond] + self.indent(body)
            cost += cc
            dearest = max(dearest, c)
        if self.chance(0.5):
            body, c = self.block(sc, depth + 1, budget)
            lines += ["ELSE"] + self.indent(body)
            dearest = max(dearest, c)
        return lines + ["ENDIF"], 1 + cost + dearest

    def select(self, sc, depth, budget):
        on_string = self.chance(0.6)
        if on_string:
            subject, cost = self.string_atom(sc, 0)
        else:
            subject, cost = self.int_expr(sc, 1)
        lines, dearest = ["SELECT CASE %s" % subject], 0
        for _ in range(self.r.randint(1, 4)):
            tests = []
            for _ in range(self.r.randint(1, 3)):
                r = self.r.random()
                if on_string:
                    a, b = sorted([self.string_literal(), self.string_literal()])
                    tests.append(self.string_literal() if r < 0.4 else
                                 "%s TO %s" % (a, b) if r < 0.7 else
                                 "IS %s %s" % (self.r.choice(["<", ">", "<=", ">=", "<>"]), self.string_literal()))
                else:
                    a = self.r.randint(-3, 12)
                    tests.append(str(a) if r < 0.4 else "%d TO %d" % (a, a + self.r.randint(0, 6)) if r < 0.7 else
                                 "IS %s %d" % (self.r.choice(["<", ">", "<=", ">="]), a))
            body, c = self.block(sc, depth + 1, budget)
            lines += ["  CASE " + ", ".join(tests)] + self.indent(self.indent(body))
            cost += 1
            dearest = max(dearest, c)
        if self.chance(0.6):
            body, c = self.block(sc, depth + 1, budget)
            lines += ["  CASE ELSE"] + self.indent(self.indent(body))
            dearest = max(dearest, c)
        return lines + ["END SELECT"], 1 + cost + dearest

    def jumps(self, sc, depth, budget):
        """GOTO over a few statements, ON GOTO to one of two places, GOSUB or ON GOSUB."""
        r = self.r.random()
        if r < 0.3:
            after = self.label()
            cond, cc = self.condition(sc)
            skipped, c = self.block(sc, depth + 2, budget)
            return ["IF %s THEN GOTO %s" % (cond, after)] + skipped + [after + ":"], 1 + cc + c
        if r < 0.55:
            one, two, end = self.label(), self.label(), self.label()
            sel, cs = self.int_expr(sc, 1)
            a, ca = self.simple(sc)
            b, cb = self.simple(sc)
            return (["ON ABS(%s) MOD 3 GOTO %s, %s" % (sel, one, two), 'PRINT "none"', "GOTO " + end,
                     one + ":"] + a + ["GOTO " + end, two + ":"] + b + [end + ":"], 3 + cs + ca + cb)
        if not self.gosubs or (len(self.gosubs) < 3 and self.chance(0.5)):
            self.make_gosub(sc)
        if r < 0.8 or len(self.gosubs) < 2:
            label, _, cost = self.r.choice(self.gosubs)
            return ["GOSUB " + label], 1 + cost
        sel, cs = self.int_expr(sc, 1)
        chosen = self.r.sample(self.gosubs, 2)
        return (["ON ABS(%s) MOD 3 GOSUB %s" % (sel, ", ".join(g[0] for g in chosen))],
                1 + cs + max(g[2] for g in chosen))

    def make_gosub(self, sc):
        inner = sc.copy()
        inner.loops, inner.exit_label, inner.in_gosub = [], None, True
        body, cost = self.block(inner, 1, 60)
        label = self.fresh("gs", "")
        self.gosubs.append((label, [label + ":"] + self.indent(body) + ["RETURN"], cost + 1))

    def traced(self, sc, depth, budget):
        self.trace_on = True
        body, c = self.block(sc, 2, min(budget, 30))
        self.trace_on = False
        return ["TRACE ON"] + body + ["TRACE OFF"], 2 + c

    # ---- routines -----------------------------------------------------
    def routine(self):
        """A SUB or FUNCTION that may call those made before it, and itself
        through a depth parameter d% that each call lowers."""
        kind = self.r.choice(["sub", "sub", "%", "$", "!"])
        recursive = self.chance(0.35)
        params = ["d%"] if recursive else []
        for _ in range(self.r.randint(0, 3)):
            params.append(self.fresh("p", self.r.choice("%%!$")))
        name = self.fresh("sb" if kind == "sub" else "fn", "" if kind == "sub" else kind)
        rt = Routine(name, kind, params, recursive)
        sc = Scope(rt)
        sc.ints = [p for p in params if p.endswith("%") and p != "d%"] + list(INT_GLOBALS)
        sc.counters = ["d%"] if recursive else []
        sc.floats = [p for p in params if p.endswith("!")] + list(FLOAT_GLOBALS)
        sc.strings = [p for p in params if p.endswith("$")] + list(STRING_GLOBALS)
        sc.arrays = list(self.arrays)
        head = []
        # LOCAL and STATIC names, some of them a global's: the global keeps its value.
        for _ in range(self.r.randint(0, 3)):
            suffix = self.r.choice("%%$!")
            pool = {"%": INT_GLOBALS, "!": FLOAT_GLOBALS, "$": STRING_GLOBALS}[suffix]
            v = self.r.choice(pool) if self.chance(0.5) else self.fresh("v", suffix)
            if v in params or any(v in line for line in head):
                continue
            static = self.chance(0.35)
            init = {"%": str(self.r.randint(0, 9)), "!": "1.5", "$": self.string_literal()}[suffix]
            head.append("%s %s%s" % ("STATIC" if static else "LOCAL", v,
                                     " = " + init if static or self.chance(0.5) else ""))
            {"%": sc.ints, "!": sc.floats, "$": sc.strings}[suffix].append(v)
        if self.chance(0.4):
            local_array = Array(self.fresh("la", self.r.choice("%!$")), [self.r.randint(2, 7)])
            head.append("LOCAL %s(%d)" % (local_array.name, local_array.sizes[0]))
            sc.arrays.append(local_array)
        body, cost = self.block(sc, 1, ROUTINE_BUDGET // 4)
        if kind != "sub":
            value = {"%": lambda: self.int_expr(sc), "!": lambda: self.float_expr(sc),
                     "$": lambda: self.string_expr(sc)}[kind]
            first, c1 = value()
            last, c2 = value()
            if len(first) > LINE_LIMIT // 2 or len(last) > LINE_LIMIT // 2:
                first, last = {"%": "1", "!": "0.5", "$": '"f"'}[kind], name
            wrap = {"%": "(%s) MOD 1000", "!": "(%s) / 8", "$": "LEFT$(%s, 30)"}[kind]
            body = ["%s = %s" % (name, wrap % first)] + body + ["IF %s THEN %s = %s" % (
                self.condition(sc)[0], name, wrap % last)]
            cost += 2 + c1 + c2
        if recursive:
            args = ["d% - 1"] + [p if self.chance(0.5) else {"%": "1", "!": "0.5", "$": '"r"'}[p[-1]]
                                 for p in params[1:]]
            if kind == "sub":
                body.append("IF d%% > 0 THEN %s %s" % (name, ", ".join(args)))
            else:
                body.append("IF d%% > 0 THEN %s = %s" % (name, {"%": "(%s(%s) + 1) MOD 1000", "!": "%s(%s) / 2",
                                                                 "$": "LEFT$(%s(%s) + \"r\", 30)"}[kind]
                                                           % (name, ", ".join(args))))
            cost = cost * 4  # three levels at most, one call each
        if sc.locals:
            head.append("LOCAL " + ", ".join(sc.locals))
        rt.cost = cost
        opener = "SUB %s" % name if kind == "sub" else "FUNCTION %s" % name
        lines = ["%s(%s)" % (opener, ", ".join(params)) if params else opener]
        lines += self.indent(head + body)
        lines.append("END SUB" if kind == "sub" else "END FUNCTION")
        self.routines.append(rt)
        return lines

    # ---- the program --------------------------------------------------
    def program(self):
        routine_lines = []
        for _ in range(self.r.randint(1, 5)):
            routine_lines += [""] + self.routine()
        sc = Scope()
        sc.ints, sc.floats, sc.strings = list(INT_GLOBALS), list(FLOAT_GLOBALS), list(STRING_GLOBALS)
        sc.arrays = list(self.arrays)
        lines = []
        for v in INT_GLOBALS:
            lines.append("%s = %d" % (v, self.r.randint(-5, 20)))
        for v in FLOAT_GLOBALS:
            lines.append("%s = %s" % (v, self.r.choice(["0.5", "-1.25", "3"])))
        for v in STRING_GLOBALS:
            lines.append("%s = %s" % (v, self.string_literal()))
        for a in self.arrays:
            lines.append("DIM %s(%d)" % (a.name, a.sizes[0]))
        body, cost = [], 0
        while cost < STATEMENT_BUDGET // 4 and len(body) < 250:
            part, c = self.block(sc, 0, STATEMENT_BUDGET // 8)
            body += part
            cost += c
        lines += body
        if self.chance(0.06):
            lines.append(self.r.choice(["g0% = 1 \\ (g0% - g0%)", 'ERROR "the end"', "ai%(99) = 1"]))
        lines.append('PRINT "globals"; ' + "; ".join(INT_GLOBALS + FLOAT_GLOBALS) + "; " +
                     '"|"; ' + '; "|"; '.join(STRING_GLOBALS))
        for a in self.arrays:
            lines.append("FOR q%% = 0 TO %d : PRINT %s(q%%); : NEXT q%%" % (min(a.sizes), a.name))
            lines.append("PRINT")
        lines.append("END")
        for label, gosub_lines, _ in self.gosubs:
            lines += gosub_lines
        return "\n".join(lines + routine_lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description="A random valid MMBasic program from a seed.")
    parser.add_argument("seed", type=int)
    parser.add_argument("-o", "--output", help="the file to write (default: standard output)")
    args = parser.parse_args()
    text = Generator(args.seed).program()
    if args.output:
        with open(args.output, "w") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
