# PowerShell completion for tool; generated from its command-line grammar, do not edit.
# Load it in a session, or from $PROFILE: . /path/to/tool.ps1

Register-ArgumentCompleter -Native -CommandName 'tool' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    # Per command, keyed by the subcommand names after the program (blank-separated):
    #   Subs, SubDescs: the subcommands to offer and their descriptions; HelpSub: the
    #     description of the help subcommand, empty when there is none
    #   OptDescs: the options' descriptions
    #   Opts: each option as LONG:SHORT:VALUE:REPEAT:EXCLUDES; VALUE is - (none), t (text),
    #     n (number) or p (path); REPEAT is + when it may be given again; EXCLUDES names the
    #     options it cannot be given with, comma-separated
    #   Poss: each positional argument in order, its VALUE letter, then + when it takes
    #     several values, or > when it also takes every word after its first value
    $nodes = @{
        '' = @{
            Subs = @('put', 'list', 'sign', 'pick', 'grp')
            SubDescs = @('Put an item', 'List items', 'Sign an item', 'Pick a colour', 'Grouped commands')
            HelpSub = 'Print this message or the help of the given subcommand(s)'
            Opts = @('help:h:-::', 'version:V:-::')
            OptDescs = @('Print help', 'Print version')
            Poss = @()
        }
        'put' = @{
            Subs = @()
            SubDescs = @()
            HelpSub = ''
            Opts = @('dry-run::-::', 'count::n::', 'level::n::', 'label:l:t::', 'file::p::', 'tag::t:+:', 'help:h:-::')
            OptDescs = @('Only show what would happen', 'How many to put (default: 500)', '', 'A label', '', '', 'Print help')
            Poss = @('t', 't')
        }
        'list' = @{
            Subs = @()
            SubDescs = @()
            HelpSub = ''
            Opts = @('all::-::offline', 'offline::-::all', 'format::t::raw', 'raw::-::format', 'help:h:-::')
            OptDescs = @('Include everything', '', '', '', 'Print help')
            Poss = @()
        }
        'sign' = @{
            Subs = @()
            SubDescs = @()
            HelpSub = ''
            Opts = @('key::t::', 'by::t::', 'help:h:-::')
            OptDescs = @('', '', 'Print help')
            Poss = @()
        }
        'pick' = @{
            Subs = @()
            SubDescs = @()
            HelpSub = ''
            Opts = @('red::-::blue', 'blue::-::red', 'help:h:-::')
            OptDescs = @('', '', 'Print help')
            Poss = @()
        }
        'grp' = @{
            Subs = @('leaf', 'note')
            SubDescs = @('A leaf', 'Leave a note')
            HelpSub = 'Print this message or the help of the given subcommand(s)'
            Opts = @('verbose::-::quiet', 'quiet::-::verbose', 'help:h:-::')
            OptDescs = @('', '', 'Print help')
            Poss = @()
        }
        'grp leaf' = @{
            Subs = @()
            SubDescs = @()
            HelpSub = ''
            Opts = @('upper::-::', 'help:h:-::')
            OptDescs = @('', 'Print help')
            Poss = @('t+')
        }
        'grp note' = @{
            Subs = @()
            SubDescs = @()
            HelpSub = ''
            Opts = @('urgent::-::', 'help:h:-::')
            OptDescs = @('', 'Print help')
            Poss = @('t', 't>')
        }
    }

    # The option of $node whose long (form l) or short (form s) name is $name, or nothing.
    $findOption = {
        param($node, $form, $name)
        for ($i = 0; $i -lt $node.Opts.Count; $i++) {
            $fields = $node.Opts[$i] -split ':'
            if (($form -ceq 'l' -and $fields[0] -ceq $name) -or
                ($form -ceq 's' -and $name -and $fields[1] -ceq $name)) {
                return [pscustomobject]@{
                    Long = $fields[0]; Short = $fields[1]; Value = $fields[2]
                    Repeat = $fields[3]; Excludes = $fields[4]; Desc = $node.OptDescs[$i]
                }
            }
        }
    }

    # The words before the one being completed, as the program will see them.
    $words = @(foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.EndOffset -lt $cursorPosition) {
            if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
                $element.Value
            } else {
                $element.Extent.Text
            }
        }
    })
    $cur = "$wordToComplete"

    # Walk them as the parser would, down to the command being typed.
    $key = ''
    $node = $nodes[$key]
    $pending = ''
    $given = [System.Collections.Generic.List[string]]::new()
    $escaped = $false; $trailing = $false; $inHelp = $false; $dead = $false
    $npos = 0; $slot = 0
    foreach ($word in @($words | Select-Object -Skip 1)) {
        if ($pending) {
            $pending = ''
            if ($word -cnotlike '-*') { continue } # a word that begins with '-' is never a value
        }
        if ($escaped -or $trailing -or $dead) { continue }
        if ($inHelp) {
            if ($node.Subs -ccontains $word) {
                $key = ("$key $word").Trim()
                $node = $nodes[$key]
            } else {
                $dead = $true
            }
            continue
        }
        if ($word -ceq '--') {
            $escaped = $true
        } elseif ($word -clike '--*') {
            $body = $word.Substring(2)
            $name = ($body -split '=', 2)[0]
            $option = & $findOption $node 'l' $name
            if ($option) {
                $given.Add($option.Long)
                if ($option.Value -cne '-' -and -not $body.Contains('=')) { $pending = $option.Value }
            }
        } elseif ($word -clike '-?*') {
            for ($j = 1; $j -lt $word.Length; $j++) {
                $option = & $findOption $node 's' $word.Substring($j, 1)
                if (-not $option) { break }
                $given.Add($option.Long)
                if ($option.Value -cne '-') {
                    if ($j -eq $word.Length - 1) { $pending = $option.Value }
                    break
                }
            }
        } elseif ($word -cne '-') {
            if ($npos -eq 0 -and $node.HelpSub) {
                if ($node.Subs -ccontains $word) {
                    $key = ("$key $word").Trim()
                    $node = $nodes[$key]
                    $given.Clear()
                    $slot = 0
                    continue
                }
                if ($word -ceq 'help') {
                    $inHelp = $true
                    continue
                }
                if ($node.Poss.Count -eq 0) {
                    $dead = $true # not a subcommand that may be shown
                    continue
                }
            }
            $npos++
            $kind = if ($slot -lt $node.Poss.Count) { $node.Poss[$slot] } else { '' }
            if ($kind -clike '*>') {
                $trailing = $true
            } elseif ($kind -and $kind -cnotlike '*+') {
                $slot++
            }
        }
    }

    # What may follow: whole words that begin with the word being typed.
    $results = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
    $offer = {
        param($text, $description)
        if ($text.StartsWith($cur, [System.StringComparison]::Ordinal)) {
            $tip = if ($description) { $description } else { $text }
            $results.Add([System.Management.Automation.CompletionResult]::new(
                $text, $text, 'ParameterValue', $tip))
        }
    }
    $offerFiles = {
        param($prefix, $value)
        foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            $results.Add([System.Management.Automation.CompletionResult]::new(
                $prefix + $file.CompletionText, $file.ListItemText, $file.ResultType, $file.ToolTip))
        }
    }
    if ($dead -or $escaped -or $trailing) {
    } elseif ($pending) {
        if ($pending -ceq 'p' -and $cur -cnotlike '-*') { & $offerFiles '' $cur }
    } elseif ($inHelp) {
        for ($i = 0; $i -lt $node.Subs.Count; $i++) { & $offer $node.Subs[$i] $node.SubDescs[$i] }
    } elseif ($cur -clike '--*=*') {
        $parts = $cur -split '=', 2
        $option = & $findOption $node 'l' $parts[0].Substring(2)
        if ($option -and $option.Value -ceq 'p') { & $offerFiles ($parts[0] + '=') $parts[1] }
    } elseif ($cur -clike '-*') {
        foreach ($token in $node.Opts) {
            $name = ($token -split ':')[0]
            $option = & $findOption $node 'l' $name
            if (-not $option.Repeat -and $given.Contains($option.Long)) { continue }
            $excluded = @($option.Excludes -split ',' | Where-Object { $_ -and $given.Contains($_) })
            if ($excluded.Count -gt 0) { continue }
            & $offer "--$($option.Long)" $option.Desc
            if ($option.Short) { & $offer "-$($option.Short)" $option.Desc }
        }
    } elseif ($npos -eq 0 -and $node.HelpSub) {
        for ($i = 0; $i -lt $node.Subs.Count; $i++) { & $offer $node.Subs[$i] $node.SubDescs[$i] }
        & $offer 'help' $node.HelpSub
    } elseif ($slot -lt $node.Poss.Count -and $node.Poss[$slot] -clike 'p*') {
        & $offerFiles '' $cur
    }
    $results
}
