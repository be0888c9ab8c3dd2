/*
 * Keeps the example design as one constant text in the design file format and hands it out through
 * a single accessor. The text is a raw string literal, so its lines, trailing spaces and blank
 * last line reach the reader exactly as written. The opening screen reads it into a program state
 * of its own and draws it as its picture.
 */
#include "app/example_design.h"

namespace tavix {

namespace {
// Written by the program's own design writer; line ends are LF, which the
// reader accepts as well as CR LF.
constexpr std::string_view kExample = R"TVX(Filename: Example.TVX
#2025-01-18 12:00:00#
Plate width: 75
Plate height: 50
Bottom to bearing: 10
Bottom to mounting holes: 15
Hole separation: 50
Pointer deflection: 99
Dummy1: 1
Dummy2: 2 
Minor ticmark length: 2
Minor ticmark width: 2
Major ticmark length: 3
Major ticmark width: 4
Font size: 14
Actual/virtual offset: 30
Dummy3: 3
Dummy4: 4
Plate style: 0
Draw arcs Y/N:Y
Label rotation H/V/B:H
Print text Y/N:Y
Label spacing: 6
Font style: Arial
Number of scales: 2
Scale color: 1
Scale left end (units): 0
Scale length (units): 10
Bottom to title: 22
Bottom to scale ceiling: 36
Scale title:DC VOLTS
Number of ticmarks: 50
Major ticmarks every how often: 5
Labels every how many ticmarks: 10
Linearity exponent: 1
Scale color: 13107200
Scale left end (units): 0
Scale length (units): 50
Bottom to title: 16
Bottom to scale ceiling: 35
Scale title:mA
Number of ticmarks: 25
Major ticmarks every how often: 5
Labels every how many ticmarks: 5
Linearity exponent: 1
Draw graphic Y/N:N
Graphic filename:
Left to graphic: 10
Bottom to graphic: 1
Graphic width: 10
Graphic height: 10
Arc width: 1
Messages: 0
Texts: 1
Text 1:Tavix
Left to text:  4 
Bottom to text:  8 
Relative size:  1 
Color: 10485760
Highlights: 2
Starting percentage: 80
Stopping percentage: 100
Ceiling: 36.2
Thickness: 1.2
Color: 230
Starting percentage: 0
Stopping percentage: 80
Ceiling: 36.2
Thickness: 1.2
Color: 43520
Plate background: 16121855
Scale 1 - deleted tics: 0
Scale 2 - deleted tics: 0
Scale 3 - deleted tics: 0
Scale 4 - deleted tics: 0
Scale 1 - deleted labels: 0
Scale 2 - deleted labels: 0
Scale 3 - deleted labels: 0
Scale 4 - deleted labels: 0
Relative font sizes:
Scale 1: 1
Scale 2: .9
Aspect ratio: 1
Number of correction points: 7
Pair #1: 0 \ 0
Pair #2: .15 \ .15
Pair #3: .3 \ .3
Pair #4: .5 \ .5
Pair #5: .7 \ .7
Pair #6: .85 \ .85
Pair #7: 1 \ 1
Print ticmarks and arcs:
Scale 1: 0
Scale 2: 0
Deflection stops:
Scale 1: 1
Scale 2: 1
Mirror: N
Deflection starts:
Scale 1: 0
Scale 2: 0
Text style 1: Times New Roman

)TVX";
}  // namespace

// Hands back a view of the literal rather than a copy; the literal has static storage, so the view
// stays valid for the whole run and callers may keep it.
std::string_view ExampleDesignText() {
    // The view's length is fixed at compile time from the whole literal, the final blank line
    // included.
    return kExample;
}

}  // namespace tavix
