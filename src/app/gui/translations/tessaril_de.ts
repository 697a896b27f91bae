<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>SpellingMenu</name>
    <message>
        <source>Add to Dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>The word counts as spelt right until Tessaril ends, but it could not be kept in the personal word list.</source>
        <translation>Das Wort gilt als richtig geschrieben, bis Tessaril endet, konnte aber nicht in der persönlichen Wortliste gespeichert werden.</translation>
    </message>
    <message>
        <source>No Suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
</context>
<context>
    <name>tessaril::AboutBox</name>
    <message>
        <source>About Tessaril</source>
        <translation>Über Tessaril</translation>
    </message>
    <message>
        <source>Tessaril Version 1.0</source>
        <translation>Tessaril Version 1.0</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Tessaril</source>
        <translation>Copyright (C) 2026 Tessaril</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tessaril::BriefsWindow</name>
    <message>
        <source>Tessaril</source>
        <translation>Tessaril</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Headline:</source>
        <translation>&amp;Schlagzeile:</translation>
    </message>
    <message>
        <source>&amp;Byline:</source>
        <translation>&amp;Autorenzeile:</translation>
    </message>
    <message>
        <source>&amp;Story:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>&amp;File...</source>
        <translation>&amp;Datei...</translation>
    </message>
    <message>
        <source>Waiting for another copy of Tessaril to finish with the document...</source>
        <translation>Warte, bis eine andere Tessaril-Instanz mit dem Dokument fertig ist...</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>&amp;View Page</source>
        <translation>Seite &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Undo Last Add</source>
        <translation>Letztes Hinzufügen &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Start &amp;Feed</source>
        <translation>&amp;Feed starten</translation>
    </message>
    <message>
        <source>&amp;About Tessaril...</source>
        <translation>Ü&amp;ber Tessaril...</translation>
    </message>
    <message>
        <source>the window&apos;s size and place were not kept: %1</source>
        <translation>Größe und Lage des Fensters wurden nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Undo Last Add</source>
        <translation>Letztes Hinzufügen rückgängig machen</translation>
    </message>
    <message>
        <source>Undo puts the last brief added back into the fields, in place of the text typed there. Undo the last Add?</source>
        <translation>Rückgängig machen setzt die zuletzt hinzugefügte Meldung wieder in die Felder, anstelle des dort eingegebenen Textes. Letztes Hinzufügen rückgängig machen?</translation>
    </message>
    <message>
        <source>Failed to open .ini file for writing.</source>
        <translation>Die .ini-Datei konnte nicht zum Schreiben geöffnet werden.</translation>
    </message>
    <message>
        <source>There is no page to view yet: add a brief first.</source>
        <translation>Es gibt noch keine Seite zum Anzeigen: Fügen Sie zuerst eine Meldung hinzu.</translation>
    </message>
    <message>
        <source>View Page</source>
        <translation>Seite anzeigen</translation>
    </message>
    <message>
        <source>No browser could be started to show the page.</source>
        <translation>Es konnte kein Browser gestartet werden, um die Seite anzuzeigen.</translation>
    </message>
    <message>
        <source>&amp;New Page...</source>
        <translation>&amp;Neue Seite...</translation>
    </message>
</context>
<context>
    <name>tessaril::DocumentChooser</name>
    <message>
        <source>HTML (*.htm)</source>
        <translation>HTML-Dokumente (*.htm)</translation>
    </message>
</context>
<context>
    <name>tessaril::FormDraft</name>
    <message>
        <source>The kept draft could not be read.</source>
        <translation>Der gespeicherte Entwurf konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1. It is left as it is, and what is typed now is not kept.</source>
        <translation>%1. Er bleibt, wie er ist, und was jetzt eingegeben wird, wird nicht gespeichert.</translation>
    </message>
    <message>
        <source>Restored the text typed last time.</source>
        <translation>Der zuletzt eingegebene Text wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>Kept in %1 until it is added.</source>
        <translation>Gespeichert in %1, bis er hinzugefügt wird.</translation>
    </message>
    <message>
        <source>Typing cannot be kept as a draft.</source>
        <translation>Die Eingabe kann nicht als Entwurf gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>tessaril::NewPageChooser</name>
    <message>
        <source>New Page</source>
        <translation>Neue Seite</translation>
    </message>
    <message>
        <source>HTML (*.htm)</source>
        <translation>HTML-Dokumente (*.htm)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Anlegen</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
</context>
<context>
    <name>tessaril::PathLabel</name>
    <message>
        <source>Document: %1</source>
        <translation>Dokument: %1</translation>
    </message>
</context>
<context>
    <name>tessaril::StoryField</name>
    <message>
        <source>Not dropped</source>
        <translation>Nicht eingefügt</translation>
    </message>
    <message>
        <source>Only a text file in UTF-8 of at most 256 MiB can be put into the story.</source>
        <translation>In den Text kann nur eine UTF-8-Textdatei von höchstens 256 MiB eingefügt werden.</translation>
    </message>
</context>
<context>
    <name>tessaril::Wording</name>
    <message>
        <source>Caught you!</source>
        <translation>Erwischt!</translation>
    </message>
    <message>
        <source>Vattro, Vattro, Vattro. I have finally caught you red handed. You know, you are the reason why developing software is so hard - because people are always trying to make it mess up. Well, so much for this loophole, but I&apos;m sure that to stop you I&apos;ll need an electronic dictionary and word filter, things that will take far too long to implement just to stop one person from breaking the system. Well, good luck next year at college - maybe you could be a beta tester or something!
 - Plenn</source>
        <translation>Vattro, Vattro, Vattro. Jetzt habe ich dich endlich auf frischer Tat ertappt. Weißt du, du bist der Grund, warum Softwareentwicklung so schwer ist - weil die Leute immer versuchen, sie aus dem Tritt zu bringen. Tja, so viel zu diesem Schlupfloch, aber um dich aufzuhalten, bräuchte ich bestimmt ein elektronisches Wörterbuch und einen Wortfilter, und die einzubauen würde viel zu lange dauern, nur um eine einzige Person davon abzuhalten, das System kaputtzumachen. Na dann, viel Glück nächstes Jahr am College - vielleicht könntest du ja Betatester werden oder so!
 - Plenn</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to open .ini file for reading.</source>
        <translation>Die .ini-Datei konnte nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to write the output file. It keeps what it held before the Add.</source>
        <translation>Die Ausgabedatei konnte nicht geschrieben werden. Sie enthält weiter, was sie vor dem Hinzufügen enthielt.</translation>
    </message>
    <message>
        <source>Undo failed</source>
        <translation>Rückgängig machen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Feed not started</source>
        <translation>Feed nicht gestartet</translation>
    </message>
    <message>
        <source>Failed to open output file for writing.</source>
        <translation>Die Ausgabedatei konnte nicht zum Schreiben geöffnet werden.</translation>
    </message>
    <message>
        <source>The document is in use by another copy of Tessaril.</source>
        <translation>Das Dokument wird gerade von einer anderen Tessaril-Instanz verwendet.</translation>
    </message>
    <message>
        <source>Add refused</source>
        <translation>Hinzufügen abgelehnt</translation>
    </message>
    <message>
        <source>The document is not one an Add can keep whole.</source>
        <translation>Dieses Dokument kann beim Hinzufügen nicht vollständig erhalten bleiben.</translation>
    </message>
    <message>
        <source>Feed not updated</source>
        <translation>Feed nicht aktualisiert</translation>
    </message>
    <message>
        <source>The brief was added to the page, but not to its feed.</source>
        <translation>Die Meldung wurde der Seite hinzugefügt, aber nicht ihrem Feed.</translation>
    </message>
    <message>
        <source>The brief was taken off the page, but not out of its feed.</source>
        <translation>Die Meldung wurde von der Seite entfernt, aber nicht aus ihrem Feed.</translation>
    </message>
    <message>
        <source>Feed started</source>
        <translation>Feed gestartet</translation>
    </message>
    <message>
        <source>Each brief added from now on goes into the feed beside the page, and feed readers find it from the page.</source>
        <translation>Jede ab jetzt hinzugefügte Meldung kommt in den Feed neben der Seite, und Feedreader finden ihn über die Seite.</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>Undo refused</source>
        <translation>Rückgängig machen abgelehnt</translation>
    </message>
    <message>
        <source>The brief could not be written, so nothing was undone.</source>
        <translation>Die Meldung konnte nicht geschrieben werden, daher wurde nichts rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The headline, byline and story were all empty, so nothing was added.</source>
        <translation>Schlagzeile, Autorenzeile und Text waren alle leer, daher wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Page not started</source>
        <translation>Seite nicht angelegt</translation>
    </message>
    <message>
        <source>A new page is started only where no file is.</source>
        <translation>Eine neue Seite wird nur angelegt, wo noch keine Datei ist.</translation>
    </message>
</context>
</TS>
