<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>SpellingMenu</name>
    <message>
        <source>Add to Dictionary</source>
        <translation>Ajouter au dictionnaire</translation>
    </message>
    <message>
        <source>The word counts as spelt right until Tessaril ends, but it could not be kept in the personal word list.</source>
        <translation>Le mot compte comme bien orthographié jusqu&apos;à la fin de Tessaril, mais il n&apos;a pas pu être conservé dans la liste de mots personnelle.</translation>
    </message>
    <message>
        <source>No Suggestions</source>
        <translation>Aucune suggestion</translation>
    </message>
</context>
<context>
    <name>tessaril::AboutBox</name>
    <message>
        <source>About Tessaril</source>
        <translation>À propos de Tessaril</translation>
    </message>
    <message>
        <source>Tessaril Version 1.0</source>
        <translation>Tessaril version 1.0</translation>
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
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Headline:</source>
        <translation>&amp;Titre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Byline:</source>
        <translation>&amp;Signature&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Story:</source>
        <translation>A&amp;rticle&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;File...</source>
        <translation>&amp;Fichier...</translation>
    </message>
    <message>
        <source>Waiting for another copy of Tessaril to finish with the document...</source>
        <translation>En attente d&apos;une autre instance de Tessaril qui utilise le document...</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>&amp;View Page</source>
        <translation>&amp;Voir la page</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Undo Last Add</source>
        <translation>&amp;Annuler le dernier ajout</translation>
    </message>
    <message>
        <source>Start &amp;Feed</source>
        <translation>&amp;Démarrer le flux</translation>
    </message>
    <message>
        <source>&amp;About Tessaril...</source>
        <translation>À &amp;propos de Tessaril...</translation>
    </message>
    <message>
        <source>the window&apos;s size and place were not kept: %1</source>
        <translation>la taille et la position de la fenêtre n&apos;ont pas été conservées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Undo Last Add</source>
        <translation>Annuler le dernier ajout</translation>
    </message>
    <message>
        <source>Undo puts the last brief added back into the fields, in place of the text typed there. Undo the last Add?</source>
        <translation>L&apos;annulation remet la dernière brève ajoutée dans les champs, à la place du texte qui y est saisi. Annuler le dernier ajout&#xa0;?</translation>
    </message>
    <message>
        <source>Failed to open .ini file for writing.</source>
        <translation>Impossible d&apos;ouvrir le fichier .ini en écriture.</translation>
    </message>
    <message>
        <source>There is no page to view yet: add a brief first.</source>
        <translation>Il n&apos;y a pas encore de page à afficher&#xa0;: ajoutez d&apos;abord une brève.</translation>
    </message>
    <message>
        <source>View Page</source>
        <translation>Voir la page</translation>
    </message>
    <message>
        <source>No browser could be started to show the page.</source>
        <translation>Aucun navigateur n&apos;a pu être lancé pour afficher la page.</translation>
    </message>
    <message>
        <source>&amp;New Page...</source>
        <translation>&amp;Nouvelle page...</translation>
    </message>
</context>
<context>
    <name>tessaril::DocumentChooser</name>
    <message>
        <source>HTML (*.htm)</source>
        <translation>Documents HTML (*.htm)</translation>
    </message>
</context>
<context>
    <name>tessaril::FormDraft</name>
    <message>
        <source>The kept draft could not be read.</source>
        <translation>Le brouillon conservé n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>%1. It is left as it is, and what is typed now is not kept.</source>
        <translation>%1. Il est laissé tel quel, et ce qui est saisi maintenant n&apos;est pas conservé.</translation>
    </message>
    <message>
        <source>Restored the text typed last time.</source>
        <translation>Le texte saisi la dernière fois a été rétabli.</translation>
    </message>
    <message>
        <source>Kept in %1 until it is added.</source>
        <translation>Conservé dans %1 jusqu&apos;à son ajout.</translation>
    </message>
    <message>
        <source>Typing cannot be kept as a draft.</source>
        <translation>La saisie ne peut pas être conservée comme brouillon.</translation>
    </message>
</context>
<context>
    <name>tessaril::NewPageChooser</name>
    <message>
        <source>New Page</source>
        <translation>Nouvelle page</translation>
    </message>
    <message>
        <source>HTML (*.htm)</source>
        <translation>Documents HTML (*.htm)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Créer</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre :</translation>
    </message>
</context>
<context>
    <name>tessaril::PathLabel</name>
    <message>
        <source>Document: %1</source>
        <translation>Document&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>tessaril::StoryField</name>
    <message>
        <source>Not dropped</source>
        <translation>Non déposé</translation>
    </message>
    <message>
        <source>Only a text file in UTF-8 of at most 256 MiB can be put into the story.</source>
        <translation>Seul un fichier texte en UTF-8 d&apos;au plus 256 Mio peut être mis dans l&apos;article.</translation>
    </message>
</context>
<context>
    <name>tessaril::Wording</name>
    <message>
        <source>Caught you!</source>
        <translation>Je t&apos;ai eu&#xa0;!</translation>
    </message>
    <message>
        <source>Vattro, Vattro, Vattro. I have finally caught you red handed. You know, you are the reason why developing software is so hard - because people are always trying to make it mess up. Well, so much for this loophole, but I&apos;m sure that to stop you I&apos;ll need an electronic dictionary and word filter, things that will take far too long to implement just to stop one person from breaking the system. Well, good luck next year at college - maybe you could be a beta tester or something!
 - Plenn</source>
        <translation>Vattro, Vattro, Vattro. Je t&apos;ai enfin pris la main dans le sac. Tu sais, c&apos;est à cause de toi que développer des logiciels est si difficile - parce que les gens essaient toujours de les faire dérailler. Bon, voilà une faille de moins, mais je suis sûr que pour t&apos;arrêter il me faudrait un dictionnaire électronique et un filtre de mots, des choses bien trop longues à mettre en place rien que pour empêcher une seule personne de casser le système. Enfin, bonne chance l&apos;année prochaine à la fac - tu pourrais peut-être devenir bêta-testeur ou quelque chose comme ça&#xa0;!
 - Plenn</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>Échec de l&apos;ouverture</translation>
    </message>
    <message>
        <source>Failed to open .ini file for reading.</source>
        <translation>Impossible d&apos;ouvrir le fichier .ini en lecture.</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Failed to write the output file. It keeps what it held before the Add.</source>
        <translation>Impossible d&apos;écrire le fichier de sortie. Il garde ce qu&apos;il contenait avant l&apos;ajout.</translation>
    </message>
    <message>
        <source>Undo failed</source>
        <translation>Échec de l&apos;annulation</translation>
    </message>
    <message>
        <source>Feed not started</source>
        <translation>Flux non démarré</translation>
    </message>
    <message>
        <source>Failed to open output file for writing.</source>
        <translation>Impossible d&apos;ouvrir le fichier de sortie en écriture.</translation>
    </message>
    <message>
        <source>The document is in use by another copy of Tessaril.</source>
        <translation>Le document est utilisé par une autre instance de Tessaril.</translation>
    </message>
    <message>
        <source>Add refused</source>
        <translation>Ajout refusé</translation>
    </message>
    <message>
        <source>The document is not one an Add can keep whole.</source>
        <translation>Ce document ne peut pas être conservé intact par un ajout.</translation>
    </message>
    <message>
        <source>Feed not updated</source>
        <translation>Flux non mis à jour</translation>
    </message>
    <message>
        <source>The brief was added to the page, but not to its feed.</source>
        <translation>La brève a été ajoutée à la page, mais pas à son flux.</translation>
    </message>
    <message>
        <source>The brief was taken off the page, but not out of its feed.</source>
        <translation>La brève a été retirée de la page, mais pas de son flux.</translation>
    </message>
    <message>
        <source>Feed started</source>
        <translation>Flux démarré</translation>
    </message>
    <message>
        <source>Each brief added from now on goes into the feed beside the page, and feed readers find it from the page.</source>
        <translation>Chaque brève ajoutée désormais va dans le flux à côté de la page, et les lecteurs de flux le trouvent depuis la page.</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Rien à annuler</translation>
    </message>
    <message>
        <source>Undo refused</source>
        <translation>Annulation refusée</translation>
    </message>
    <message>
        <source>The brief could not be written, so nothing was undone.</source>
        <translation>La brève n&apos;a pas pu être écrite, donc rien n&apos;a été annulé.</translation>
    </message>
    <message>
        <source>The headline, byline and story were all empty, so nothing was added.</source>
        <translation>Le titre, la signature et l&apos;article étaient tous vides, donc rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>Page not started</source>
        <translation>Page non créée</translation>
    </message>
    <message>
        <source>A new page is started only where no file is.</source>
        <translation>Une nouvelle page n&apos;est créée que là où il n&apos;y a pas de fichier.</translation>
    </message>
</context>
</TS>
