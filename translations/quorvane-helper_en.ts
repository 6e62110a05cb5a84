<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl">
<context>
    <name>chains</name>
    <message>
        <source>; weg: %1</source>
        <translation>; struck: %1</translation>
    </message>
    <message>
        <source>elke plek voor %1 in een groep ernaast raakt %2</source>
        <translation>every place for %1 in a neighbouring group touches %2</translation>
    </message>
    <message>
        <source>%1 = %2 — enige optie</source>
        <translation>%1 = %2 — its only option</translation>
    </message>
    <message>
        <source>%1 = %2 — enige plek voor %2 in de groep</source>
        <translation>%1 = %2 — the only place for %2 in its group</translation>
    </message>
    <message>
        <source>%1 houden samen zoveel cijfers als velden</source>
        <translation>%1 hold as many digits together as they are cells</translation>
    </message>
    <message>
        <source>%1 zijn aan elkaar gebonden en houden samen zoveel cijfers als velden</source>
        <translation>%1 are bound to each other and hold as many digits together as they are cells</translation>
    </message>
    <message>
        <source>%1 = %2 — aangenomen</source>
        <translation>%1 = %2 — assumed</translation>
    </message>
    <message>
        <source>tak %1 · %2</source>
        <translation>branch %1 · %2</translation>
    </message>
    <message>
        <source>dus weg: %1</source>
        <translation>so struck: %1</translation>
    </message>
    <message>
        <source>dus in elke tak: %1 = %2</source>
        <translation>so in every branch: %1 = %2</translation>
    </message>
    <message>
        <source>dus in elke tak weg: %1</source>
        <translation>so in every branch struck: %1</translation>
    </message>
</context>
<context>
    <name>controls</name>
    <message>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <source>save</source>
        <translation>save</translation>
    </message>
    <message>
        <source>rooster</source>
        <translation>grid</translation>
    </message>
    <message>
        <source>zoek..</source>
        <translation>solve</translation>
    </message>
    <message>
        <source>horizontaal</source>
        <translation>width</translation>
    </message>
    <message>
        <source>vertikaal</source>
        <translation>height</translation>
    </message>
    <message>
        <source>opties</source>
        <translation>options</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>hint</source>
        <translation>hint</translation>
    </message>
    <message>
        <source>help</source>
        <translation>help</translation>
    </message>
    <message>
        <source>waarschuwingen</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>cijfers</source>
        <translation>digits</translation>
    </message>
    <message>
        <source>reset opts.</source>
        <translation>reset opts.</translation>
    </message>
</context>
<context>
    <name>file</name>
    <message>
        <source>puzzle opgeslagen</source>
        <translation>puzzle saved</translation>
    </message>
    <message>
        <source>puzzel niet opgeslagen</source>
        <translation>puzzle not saved</translation>
    </message>
    <message>
        <source>schrijffout</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>file niet gevonden</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>foute filename</source>
        <translation>wrong file name</translation>
    </message>
    <message>
        <source>leesfout</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>foute file ID</source>
        <translation>wrong file ID</translation>
    </message>
    <message>
        <source>foute inhoud</source>
        <translation>damaged contents</translation>
    </message>
</context>
<context>
    <name>helpWindow</name>
    <message>
        <source>De hulppagina is niet gevonden: %1</source>
        <translation>The help page was not found: %1</translation>
    </message>
    <message>
        <source>quorvane-helper – hulp</source>
        <translation>quorvane-helper – help</translation>
    </message>
</context>
<context>
    <name>hints</name>
    <message>
        <source>selecteer OPTIES voor meer hulp</source>
        <translation>tick OPTIONS for more help</translation>
    </message>
    <message>
        <source>geen hints gevonden</source>
        <translation>no hints found</translation>
    </message>
    <message>
        <source>met %1 hier loopt het vast</source>
        <translation>a %1 here runs into a contradiction</translation>
    </message>
    <message numerus="yes">
        <source>met %1 hier loopt het vast na %n stap(pen)</source>
        <translation>
            <numerusform>a %1 here runs into a contradiction after %n step</numerusform>
            <numerusform>a %1 here runs into a contradiction after %n steps</numerusform>
        </translation>
    </message>
    <message>
        <source>enkele optie %1</source>
        <translation>single option %1</translation>
    </message>
    <message>
        <source>enige veld voor optie %1</source>
        <translation>only cell for option %1</translation>
    </message>
    <message>
        <source>klik HINT om rode optie(s) te verwijderen</source>
        <translation>click HINT to remove the red option(s)</translation>
    </message>
    <message>
        <source>klik HINT om overbodige opties te verwijderen</source>
        <translation>click HINT to remove superfluous options</translation>
    </message>
    <message>
        <source>oplossing: %1</source>
        <translation>solution: %1</translation>
    </message>
    <message numerus="yes">
        <source>fout: %n veld(en) klopt niet met de oplossing</source>
        <translation>
            <numerusform>error: %n cell disagrees with the solution</numerusform>
            <numerusform>error: %n cells disagree with the solution</numerusform>
        </translation>
    </message>
    <message>
        <source>fout: puzzel heeft geen oplossing</source>
        <translation>error: the puzzle has no solution</translation>
    </message>
    <message>
        <source>puzzel heeft meer dan één oplossing</source>
        <translation>the puzzle has more than one solution</translation>
    </message>
    <message>
        <source>oplossing niet te bepalen</source>
        <translation>the solution cannot be worked out</translation>
    </message>
    <message numerus="yes">
        <source>elke optie van dat veld geeft dit na %n stap(pen)</source>
        <translation>
            <numerusform>every option of that cell leads to this after %n step</numerusform>
            <numerusform>every option of that cell leads to this after %n steps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>elke plek voor %1 in die groep geeft dit na %n stap(pen)</source>
        <translation>
            <numerusform>every place for %1 in that group leads to this after %n step</numerusform>
            <numerusform>every place for %1 in that group leads to this after %n steps</numerusform>
        </translation>
    </message>
    <message>
        <source> (deel %1 van %2)</source>
        <translation> (part %1 of %2)</translation>
    </message>
</context>
<context>
    <name>modes</name>
    <message>
        <source>Puzzel is opgelost. Gefeliciteerd !</source>
        <translation>Puzzle solved. Congratulations!</translation>
    </message>
    <message numerus="yes">
        <source>Puzzel is opgelost. Gefeliciteerd ! (%n hints)</source>
        <translation>
            <numerusform>Puzzle solved. Congratulations! (%n hint)</numerusform>
            <numerusform>Puzzle solved. Congratulations! (%n hints)</numerusform>
        </translation>
    </message>
    <message>
        <source>teken lijnen, klik DIGIT</source>
        <translation>draw the walls, click DIGITS</translation>
    </message>
    <message>
        <source>cijfers toevoegen(?), klik PLAY</source>
        <translation>enter the given digits, click SOLVE</translation>
    </message>
    <message>
        <source>zoek oplossing..</source>
        <translation>find the solution..</translation>
    </message>
    <message>
        <source>fout: teveel groepen</source>
        <translation>error: too many groups</translation>
    </message>
    <message>
        <source>fout: groep &gt; 5</source>
        <translation>error: group &gt; 5</translation>
    </message>
</context>
<context>
    <name>newPuzzle</name>
    <message>
        <source>nieuwe puzzel: basis</source>
        <translation>new puzzle: basic</translation>
    </message>
    <message>
        <source>nieuwe puzzel: diep</source>
        <translation>new puzzle: deep</translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message numerus="yes">
        <source>plaatje gelezen, %n plek(ken) onzeker; aantal oplossingen onbekend</source>
        <translation>
            <numerusform>picture read, %n place in doubt; number of solutions unknown</numerusform>
            <numerusform>picture read, %n places in doubt; number of solutions unknown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>plaatje gelezen, %n plek(ken) onzeker; geen oplossing</source>
        <translation>
            <numerusform>picture read, %n place in doubt; no solution</numerusform>
            <numerusform>picture read, %n places in doubt; no solution</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>plaatje gelezen, %n plek(ken) onzeker; één oplossing</source>
        <translation>
            <numerusform>picture read, %n place in doubt; one solution</numerusform>
            <numerusform>picture read, %n places in doubt; one solution</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>plaatje gelezen, %n plek(ken) onzeker; meer dan één oplossing</source>
        <translation>
            <numerusform>picture read, %n place in doubt; more than one solution</numerusform>
            <numerusform>picture read, %n places in doubt; more than one solution</numerusform>
        </translation>
    </message>
    <message>
        <source>plaatje gelezen: %1 × %2, %3 groepen, %4 cijfers</source>
        <translation>picture read: %1 × %2, %3 groups, %4 digits</translation>
    </message>
    <message>
        <source>geen puzzel gevonden in het plaatje</source>
        <translation>no puzzle found in the picture</translation>
    </message>
    <message>
        <source>plaatje te groot</source>
        <translation>picture too large</translation>
    </message>
    <message>
        <source>plaatje niet te lezen</source>
        <translation>picture cannot be read</translation>
    </message>
    <message>
        <source>geen plaatje op het klembord</source>
        <translation>no picture on the clipboard</translation>
    </message>
</context>
<context>
    <name>warnings</name>
    <message>
        <source>geen opties in veld </source>
        <translation>no options left in a cell</translation>
    </message>
    <message>
        <source>optie %1 mist in groep </source>
        <translation>option %1 is missing in a group</translation>
    </message>
</context>
</TS>
